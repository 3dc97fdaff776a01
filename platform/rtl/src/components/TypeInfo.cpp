#include "rtl/TypeInfo.h"

#include "rtl/Cp1250.h"

namespace rtl {

TEnumInfo::TEnumInfo(std::string TypeName, std::vector<std::string> Names)
    : typeName_(std::move(TypeName)), names_(std::move(Names)) {}

std::string_view TEnumInfo::Name(std::int64_t Ordinal) const {
  if (Ordinal < 0 || Ordinal >= Count()) return {};
  return names_[static_cast<std::size_t>(Ordinal)];
}

std::optional<int> TEnumInfo::Ordinal(std::string_view Name) const {
  for (std::size_t i = 0; i < names_.size(); ++i) {
    if (SameText(names_[i], Name)) return static_cast<int>(i);
  }
  return std::nullopt;
}

template <>
const TEnumInfo& EnumInfo<bool>() {
  static const TEnumInfo info("Boolean", {"False", "True"});
  return info;
}

TIntegerConsts::TIntegerConsts(std::vector<std::pair<std::string, std::int64_t>> Consts) : consts_(std::move(Consts)) {}

std::optional<std::int64_t> TIntegerConsts::ValueOf(std::string_view Name) const {
  for (const auto& [name, value] : consts_) {
    if (SameText(name, Name)) return value;
  }
  return std::nullopt;
}

std::optional<std::string> TIntegerConsts::NameOf(std::int64_t Value) const {
  for (const auto& [name, value] : consts_) {
    if (value == Value) return name;
  }
  return std::nullopt;
}

}  // namespace rtl
