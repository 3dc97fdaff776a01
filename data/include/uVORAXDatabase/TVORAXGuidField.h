// TVORAXGuidField: typed access to GUID columns: 16 bytes in ODBC's SQLGUID layout in the cache
// item, read and written as TGuidClass values or as their text form.
#pragma once

#include <memory>
#include <string>

#include "uVORAXDatabase/TVORAXField.h"

namespace vorax {

class TVORAXGuidField : public TVORAXField {
 public:
  using TVORAXField::TVORAXField;

  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override;

  // Upper-case 8-4-4-4-12.
  std::string GetAsString() override;
  // Null for NULL.
  std::unique_ptr<TGuidClass> GetAsGuidClass() override;
  // The all-zero GUID for NULL.
  TGUID GetAsGuid() override;
  // "" makes the field NULL; other text as TGuidClass::CreateGuidFromString reads it.
  void SetAsString(const std::string& Value) override;
  void SetAsGuidClass(const TGuidClass& Value) override;
  void SetAsGuid(const TGUID& Value) override;
  // The all-zero GUID is written (with its notification), then the value is NULL.
  void SetNull() override;
};

}  // namespace vorax
