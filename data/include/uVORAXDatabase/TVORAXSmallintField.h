// TVORAXSmallintField: typed access to 16-bit signed integer columns (SMALLINT): 2 bytes in the cache item.
#pragma once

#include <cstdint>
#include <string>

#include "uVORAXDatabase/TVORAXField.h"

namespace vorax {

class TVORAXSmallintField : public TVORAXField {
 public:
  using TVORAXField::TVORAXField;

  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override;

  bool GetAsBoolean() override;
  double GetAsFloat() override;
  std::int32_t GetAsInteger() override;
  std::string GetAsString() override;
  void SetAsBoolean(bool Value) override;
  // EConvertError for a value without a 32-bit answer.
  void SetAsFloat(double Value) override;
  // EConvertError for a value outside the 16-bit range.
  void SetAsInteger(std::int32_t Value) override;
  void SetAsString(const std::string& Value) override;
  // Zero bytes are written (which starts editing like any write), then the value is NULL; no
  // change notification follows.
  void SetNull() override;
};

}  // namespace vorax
