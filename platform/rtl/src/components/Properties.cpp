#include "rtl/Properties.h"

#include <stdexcept>

#include "rtl/Exceptions.h"
#include "rtl/TypeInfo.h"

namespace rtl {

namespace {

template <typename Function>
const Function& Need(const Function& accessor, const std::string& property, const char* what) {
  if (!accessor) throw std::logic_error("property " + property + " has no " + what);
  return accessor;
}

}  // namespace

TPropertyInfo::TPropertyInfo(Definition Parts) : d_(std::move(Parts)) {}

void TPropertyInfo::AttachConstants(const TIntegerConsts& Consts) {
  if (d_.kind != TTypeKind::Integer) throw std::logic_error("constants belong to integer properties: " + d_.name);
  d_.integerConsts = &Consts;
}

bool TPropertyInfo::IsWritable() const {
  switch (d_.kind) {
    case TTypeKind::Integer:
    case TTypeKind::Enumeration:
    case TTypeKind::Set: return static_cast<bool>(d_.setOrd);
    case TTypeKind::Float: return static_cast<bool>(d_.setFloat);
    case TTypeKind::String: return static_cast<bool>(d_.setStr);
    case TTypeKind::Class: return static_cast<bool>(d_.getObject);
    case TTypeKind::Strings: return static_cast<bool>(d_.getStrings);
    case TTypeKind::Component: return static_cast<bool>(d_.setComponent);
    case TTypeKind::Method: return static_cast<bool>(d_.setMethod);
  }
  return false;
}

bool TPropertyInfo::HasDefault() const {
  return d_.ordDefault.has_value() || d_.floatDefault.has_value() || d_.strDefault.has_value();
}

bool TPropertyInfo::IsStored(const TObject& Instance) const {
  if (!IsWritable()) return false;
  switch (d_.kind) {
    case TTypeKind::Integer:
    case TTypeKind::Enumeration:
    case TTypeKind::Set: return !d_.ordDefault || GetOrd(Instance) != *d_.ordDefault;
    case TTypeKind::Float: return !d_.floatDefault || GetFloat(Instance) != *d_.floatDefault;
    case TTypeKind::String: return !d_.strDefault || GetStr(Instance) != *d_.strDefault;
    case TTypeKind::Class: return GetObject(Instance) != nullptr;
    case TTypeKind::Strings: return GetStrings(Instance) != nullptr;
    case TTypeKind::Component: return GetComponent(Instance) != nullptr;
    case TTypeKind::Method: return false;
  }
  return false;
}

std::int64_t TPropertyInfo::GetOrd(const TObject& Instance) const {
  return Need(d_.getOrd, d_.name, "ordinal value")(Instance);
}

void TPropertyInfo::SetOrd(TObject& Instance, std::int64_t Value) const {
  const auto& set = Need(d_.setOrd, d_.name, "ordinal setter");
  bool valid = true;
  if (d_.kind == TTypeKind::Integer) {
    valid = Value >= d_.minValue && Value <= d_.maxValue;
  } else if (d_.kind == TTypeKind::Enumeration) {
    valid = Value >= 0 && Value < d_.enumType->Count();
  } else {
    const std::int64_t allBits = (std::int64_t{1} << d_.enumType->Count()) - 1;
    valid = Value >= 0 && (Value & ~allBits) == 0;
  }
  if (!valid) throw EConvertError(std::to_string(Value) + " is out of the range of property " + d_.name);
  set(Instance, Value);
}

double TPropertyInfo::GetFloat(const TObject& Instance) const {
  return Need(d_.getFloat, d_.name, "float value")(Instance);
}

void TPropertyInfo::SetFloat(TObject& Instance, double Value) const {
  Need(d_.setFloat, d_.name, "float setter")(Instance, Value);
}

std::string TPropertyInfo::GetStr(const TObject& Instance) const {
  return Need(d_.getStr, d_.name, "string value")(Instance);
}

void TPropertyInfo::SetStr(TObject& Instance, const std::string& Value) const {
  Need(d_.setStr, d_.name, "string setter")(Instance, Value);
}

TPersistent* TPropertyInfo::GetObject(const TObject& Instance) const {
  return Need(d_.getObject, d_.name, "object")(Instance);
}

TStrings* TPropertyInfo::GetStrings(const TObject& Instance) const {
  return Need(d_.getStrings, d_.name, "string list")(Instance);
}

TComponent* TPropertyInfo::GetComponent(const TObject& Instance) const {
  return Need(d_.getComponent, d_.name, "component reference")(Instance);
}

void TPropertyInfo::SetComponent(TObject& Instance, TComponent* Value) const {
  Need(d_.setComponent, d_.name, "component setter")(Instance, Value);
}

bool TPropertyInfo::IsMethodAssigned(const TObject& Instance) const {
  return Need(d_.isMethodAssigned, d_.name, "event")(Instance);
}

void TPropertyInfo::SetMethod(TObject& Instance, const std::any& Handler) const {
  Need(d_.setMethod, d_.name, "event setter")(Instance, Handler);
}

}  // namespace rtl
