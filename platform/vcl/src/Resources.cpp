#include "vcl/Resources.h"

#include <map>

namespace vcl {

namespace {

std::map<int, std::string>& Strings() {
  static std::map<int, std::string> strings;
  return strings;
}

}  // namespace

void RegisterStringResource(int Ident, std::string_view Text) { Strings()[Ident] = std::string(Text); }

std::string LoadStr(int Ident) {
  const auto& strings = Strings();
  const auto it = strings.find(Ident);
  return it == strings.end() ? std::string() : it->second;
}

}  // namespace vcl
