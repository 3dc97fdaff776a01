#include "vcl/FormResources.h"

#include <map>

#include "rtl/Component.h"
#include "rtl/Cp1250.h"
#include "rtl/FormReader.h"

namespace vcl {

namespace {

struct CaseInsensitiveLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return rtl::CompareText(a, b) < 0; }
};

std::map<std::string, std::string, CaseInsensitiveLess>& Resources() {
  static std::map<std::string, std::string, CaseInsensitiveLess> resources;
  return resources;
}

}  // namespace

void RegisterFormResource(std::string_view ClassName, std::string Text) {
  Resources().insert_or_assign(std::string(ClassName), std::move(Text));
}

void InitInheritedComponent(rtl::TComponent& Instance) {
  const auto& resources = Resources();
  const auto it = resources.find(Instance.ClassName());
  if (it == resources.end()) throw EResNotFound("Resource " + Instance.ClassName() + " not found");
  rtl::ReadComponentResource(Instance, it->second, it->first);
}

}  // namespace vcl
