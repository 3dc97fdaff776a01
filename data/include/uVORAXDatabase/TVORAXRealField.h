// TVORAXRealField: typed access to single-precision columns (REAL): a 4-byte IEEE 754 single in the cache item.
#pragma once

#include <cstdint>
#include <string>

#include "uVORAXDatabase/TVORAXField.h"

namespace vorax {

class TVORAXRealField : public TVORAXField {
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
  // EConvertError for a finite value beyond the single range.
  void SetAsFloat(double Value) override;
  void SetAsInteger(std::int32_t Value) override;
  void SetAsString(const std::string& Value) override;
  // Zero bytes are written (which starts editing like any write), then the value is NULL; no
  // change notification follows.
  void SetNull() override;
};

}  // namespace vorax
