// TVORAXStringField: typed access to character columns. The value is text (the indicator's
// count of bytes, no terminator); every other type is reached by converting that text. With the
// dataset's CipherManager set, the cache holds the encoded text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "uVORAXDatabase/TVORAXField.h"

namespace vorax {

class TVORAXStringField : public TVORAXField {
 public:
  using TVORAXField::TVORAXField;

  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override;

  // "I", "Y" or "1" in either case.
  bool GetAsBoolean() override;
  TDateTime GetAsDateTime() override;
  TDateTime GetAsDate() override;
  TDateTime GetAsTime() override;
  double GetAsFloat() override;
  std::int32_t GetAsInteger() override;
  // At most Size bytes of the buffer, whatever the indicator says; decoded with a cipher
  // manager.
  std::string GetAsString() override;
  std::unique_ptr<TGuidClass> GetAsGuidClass() override;
  TGUID GetAsGuid() override;
  // "I" for True, "N" for False.
  void SetAsBoolean(bool Value) override;
  void SetAsDateTime(TDateTime Value) override;
  void SetAsDate(TDateTime Value) override;
  void SetAsTime(TDateTime Value) override;
  void SetAsFloat(double Value) override;
  void SetAsInteger(std::int32_t Value) override;
  // The first Size characters; with a cipher manager their encoding, which must fit Size too
  // (-70054 otherwise).
  void SetAsString(const std::string& Value) override;
  void SetAsGuidClass(const TGuidClass& Value) override;
  void SetAsGuid(const TGUID& Value) override;
  // The empty text is written (with its notification), then the value is NULL.
  void SetNull() override;
};

}  // namespace vorax
