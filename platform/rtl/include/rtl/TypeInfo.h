// Names that forms use for values: the identifiers of an enumeration, and identifiers that
// stand for integers (colours, cursors).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rtl {

// The identifiers of an enumeration's values in ordinal order (its values run from 0 up).
class TEnumInfo {
 public:
  TEnumInfo(std::string TypeName, std::vector<std::string> Names);
  const std::string& TypeName() const { return typeName_; }
  int Count() const { return static_cast<int>(names_.size()); }
  // The identifier of Ordinal; empty when it is outside the enumeration.
  std::string_view Name(std::int64_t Ordinal) const;
  // The ordinal of an identifier, compared without case.
  std::optional<int> Ordinal(std::string_view Name) const;

 private:
  std::string typeName_;
  std::vector<std::string> names_;
};

// The enumeration names of E. Each published enumeration declares its specialisation in its own
// header, right after the enumeration (template <> const TEnumInfo& EnumInfo<TFoo>();), and
// defines it in its .cpp; a published enumeration without one fails to link.
template <typename E>
const TEnumInfo& EnumInfo();
// False and True.
template <>
const TEnumInfo& EnumInfo<bool>();

// Identifiers that an integer property accepts in place of a number, and writes for a value
// that has one.
class TIntegerConsts {
 public:
  explicit TIntegerConsts(std::vector<std::pair<std::string, std::int64_t>> Consts);
  std::optional<std::int64_t> ValueOf(std::string_view Name) const;
  std::optional<std::string> NameOf(std::int64_t Value) const;

 private:
  std::vector<std::pair<std::string, std::int64_t>> consts_;
};

}  // namespace rtl
