// TVORAXFloatField: typed access to double-precision columns (FLOAT, DOUBLE): an 8-byte IEEE 754 double in the cache item.
#pragma once

#include <cstdint>
#include <string>

#include "uVORAXDatabase/TVORAXField.h"

namespace vorax {

class TVORAXFloatField : public TVORAXField {
 public:
  using TVORAXField::TVORAXField;

  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override;

  bool GetAsBoolean() override;
  double GetAsFloat() override;
  // EConvertError for a value without a 32-bit answer.
  std::int32_t GetAsInteger() override;
  std::string GetAsString() override;
  void SetAsBoolean(bool Value) override;
  void SetAsFloat(double Value) override;
  void SetAsInteger(std::int32_t Value) override;
  void SetAsString(const std::string& Value) override;
  // Zero bytes are written (which starts editing like any write), then the value is NULL; no
  // change notification follows.
  void SetNull() override;
};

}  // namespace vorax
