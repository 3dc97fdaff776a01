#include "uVORAXDatabase/ConnectionText.h"

#include <string.h>

#include "rtl/Strings.h"

namespace vorax {
namespace {

// "{...}" whose inner "}" all come in pairs: ODBC reads it as one value.
bool IsBracedValue(std::string_view value) {
  if (value.size() < 2 || value.front() != '{' || value.back() != '}') return false;
  const std::string_view inner = value.substr(1, value.size() - 2);
  for (std::size_t i = 0; i < inner.size(); ++i) {
    if (inner[i] != '}') continue;
    if (i + 1 >= inner.size() || inner[i + 1] != '}') return false;
    ++i;
  }
  return true;
}

void AppendValue(std::string& text, std::string_view value) {
  if (value.find_first_of(";{}") == std::string_view::npos || IsBracedValue(value)) {
    text.append(value);
    return;
  }
  text.push_back('{');
  for (char c : value) {
    text.push_back(c);
    if (c == '}') text.push_back('}');
  }
  text.push_back('}');
}

void AppendItem(std::string& text, std::string_view line) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) {
    text.append(line);
    return;
  }
  text.append(line.substr(0, equals + 1));
  AppendValue(text, line.substr(equals + 1));
}

}  // namespace

std::string BuildConnectionText(std::string_view AliasName, const rtl::TStrings& Params) {
  // Room for the worst case up front: no reallocation leaves a copy of a password behind,
  // and each line's copy is wiped once it is in.
  std::size_t room = 4 + 2 * AliasName.size() + 2;
  for (int i = 0; i < Params.Count(); ++i) {
    std::string line = Params.Get(i);
    room += 1 + 2 * line.size() + 2;
    explicit_bzero(line.data(), line.size());
  }
  std::string text;
  text.reserve(room);
  text = "DSN=";
  AppendValue(text, AliasName);
  for (int i = 0; i < Params.Count(); ++i) {
    std::string line = Params.Get(i);
    text.push_back(';');
    AppendItem(text, line);
    explicit_bzero(line.data(), line.size());
  }
  return text;
}

}  // namespace vorax
