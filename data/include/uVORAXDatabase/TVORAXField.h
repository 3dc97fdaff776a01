// TVORAXField: the component through which one column of a dataset's current row is read and
// written. The value lives in the dataset's row cache, in the item at FieldIndex; the field
// keeps none of its own. The typed accessors of this base class refuse with -70005; each
// subclass implements them for one value type.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "rtl/Component.h"
#include "rtl/DateTime.h"
#include "rtl/Stream.h"
#include "rtl/TypeInfo.h"
#include "uVORAXDatabase/TGuidClass.h"

namespace vorax {

class TVORAXDataset;
class TVORAXCacheItem;
class TVORAXField;

enum TVORAXAlignment : std::uint8_t { faLeft, faRight, faCenter };

using TVORAXFieldNotifyEvent = std::function<void(TVORAXField* Sender)>;
using TVORAXFieldGetTextEvent = std::function<void(TVORAXField* Sender, std::string& Text)>;
using TVORAXFieldSetTextEvent = std::function<void(TVORAXField* Sender, const std::string& Text)>;

using rtl::TDateTime;
// A currency value: the amount times 10000.
using Currency = std::int64_t;

}  // namespace vorax

namespace rtl {
template <>
const TEnumInfo& EnumInfo<vorax::TVORAXAlignment>();
}  // namespace rtl

namespace vorax {

class TVORAXField : public rtl::TComponent {
 public:
  // Index is the field's position in its dataset's field list.
  TVORAXField(rtl::TComponent* AOwner, std::int32_t Index);
  // Leaves its dataset's field list.
  ~TVORAXField() override;

  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override;

  TVORAXDataset* Dataset() const { return dataset_; }
  // Moves the field into NewDataset's list (null: detached). -70006 when either dataset is
  // active, -70014/-70015 for a name NewDataset refuses; the field then stays where it was.
  void SetDataset(TVORAXDataset* NewDataset);

  const std::string& FieldName() const { return fieldName_; }
  // A label that still shows the old name follows the new one.
  void SetFieldName(const std::string& Value);
  const std::string& DisplayLabel() const { return displayLabel_; }
  void SetDisplayLabel(const std::string& Value);
  std::int32_t DisplayWidth() const { return displayWidth_; }
  void SetDisplayWidth(std::int32_t Value);

  const std::string& ColumnName() const { return columnName_; }
  std::int16_t DataType() const { return dataType_; }
  std::int16_t SQLType() const { return sqlType_; }
  std::int16_t DecimalDigits() const { return decimalDigits_; }
  std::int16_t Nullable() const { return nullable_; }
  std::int16_t ColumnIndex() const { return columnIndex_; }
  std::int32_t FieldIndex() const { return fieldIndex_; }
  std::int32_t Size() const { return size_; }

  TVORAXAlignment Alignment = faLeft;
  std::string DefaultExpression;
  std::string EditMask;
  std::string DisplayMask;
  bool Visible = false;
  bool ReadOnly = false;
  TVORAXFieldNotifyEvent OnChange;
  TVORAXFieldGetTextEvent OnGetText;
  TVORAXFieldSetTextEvent OnSetText;

  // The field's item in the dataset's row cache: -70025 for a detached field, -70020 while the
  // dataset has no row cache.
  TVORAXCacheItem& CacheItem() const;
  bool IsNull() const;
  // The silent rtl::EAbort when the dataset's cache has no current row.
  void CheckRecord() const;
  // The dataset's DataChanged with this field, then DoChange.
  void Changed();

  // OnGetText's text when assigned (starting from ""), else GetTextValue.
  std::string Text();
  // OnSetText when assigned, else SetTextValue.
  void SetText(const std::string& Value);

  virtual void DoChange();
  virtual bool GetAsBoolean();
  virtual Currency GetAsCurrency();
  virtual TDateTime GetAsDateTime();
  virtual TDateTime GetAsDate();
  virtual TDateTime GetAsTime();
  virtual double GetAsFloat();
  virtual std::int32_t GetAsInteger();
  virtual std::string GetAsString();
  // A new object that the caller owns.
  virtual std::unique_ptr<TGuidClass> GetAsGuidClass();
  virtual TGUID GetAsGuid();
  // "" for NULL, else GetAsString.
  virtual std::string GetDisplayText();
  virtual void SetAsBoolean(bool Value);
  virtual void SetAsCurrency(Currency Value);
  virtual void SetAsDateTime(TDateTime Value);
  virtual void SetAsDate(TDateTime Value);
  virtual void SetAsTime(TDateTime Value);
  virtual void SetAsFloat(double Value);
  virtual void SetAsInteger(std::int32_t Value);
  virtual void SetAsString(const std::string& Value);
  // The caller keeps Value.
  virtual void SetAsGuidClass(const TGuidClass& Value);
  virtual void SetAsGuid(const TGUID& Value);
  virtual void AssignText(const std::string& Value);
  virtual void SetTextValue(const std::string& Value);
  virtual std::string GetTextValue();
  // Marks the value NULL, with no other check or notification.
  virtual void SetNull();
  // The whole stream from its start, as text, into SetAsString.
  virtual void LoadFromStream(rtl::TStream& Stream);
  // GetAsString's bytes at the stream's position.
  virtual void SaveToStream(rtl::TStream& Stream);

  // Streaming as a child of the dataset.
  rtl::TComponent* GetParentComponent() const override;
  bool HasParent() const override;
  void SetParentComponent(rtl::TComponent* Value) override;
  void ReadState(rtl::TReader& Reader) override;

 protected:
  // -70005: the value is not available as TypeName.
  [[noreturn]] void AccessError(const char* TypeName) const;
  // -70052 while ReadOnly is set, with the writer's location text.
  void CheckWritable(const char* Caller) const;
  // The write pattern's last steps: the cache item's SetData, then Changed.
  void WriteValue(const void* Bytes, std::int32_t Length);
  // The value bytes of the current row (valid while the field is not NULL).
  const std::uint8_t* ValueBytes() const;
  // The text reads' item: the cache item that holds the current row's value, found once; null
  // while the cache has no current row (CheckRecord's silent abort) and for NULL.
  const TVORAXCacheItem* CurrentValue() const;
  // The text reads' test: CurrentValue is not null.
  bool HasCurrentValue() const { return CurrentValue() != nullptr; }
  // The numeric fields' SetNull: the ReadOnly test, Width zero bytes through SetData, then NULL
  // without notification.
  void WriteNullValue(std::int32_t Width, const char* Caller);

 private:
  friend class TVORAXDataset;

  TVORAXDataset* dataset_ = nullptr;
  std::string fieldName_;
  std::string displayLabel_;
  std::int32_t displayWidth_ = 0;
  std::string columnName_;
  std::int16_t dataType_ = 0;
  std::int16_t sqlType_ = 0;
  std::int16_t decimalDigits_ = 0;
  std::int16_t nullable_ = 0;
  std::int16_t columnIndex_ = 0;
  std::int32_t fieldIndex_ = 0;
  std::int32_t size_ = 0;
};

}  // namespace vorax
