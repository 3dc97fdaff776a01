// How a value in the dataset's row cache becomes the text of a cell: read by the field's data
// type from the row's slot (or, for the row being edited, from the bound buffer), formatted
// with the column's display mask, and offered to the column's OnGetDisplayText.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "VoraxOdbc.h"
#include "controls/TVORAXGrid.h"
#include "rtl/Conversions.h"
#include "rtl/DateTime.h"
#include "rtl/Exceptions.h"
#include "rtl/FormatSettings.h"
#include "uVORAXDatabase/TFieldList.h"
#include "uVORAXDatabase/TGuidClass.h"
#include "uVORAXDatabase/TVORAXCache.h"
#include "uVORAXDatabase/TVORAXCacheItem.h"
#include "uVORAXDatabase/TVORAXDataset.h"
#include "uVORAXDatabase/TVORAXDateTimeField.h"

namespace vorax {

namespace {

template <typename T>
T Read(const std::uint8_t* Bytes) {
  T value{};
  std::memcpy(&value, Bytes, sizeof value);
  return value;
}

std::string NumberText(const std::string& Mask, double Value, std::string (*Plain)(double)) {
  // A mask the number formatter refuses leaves the cell empty.
  try {
    return Mask.empty() ? Plain(Value) : rtl::FormatFloat(Mask, Value);
  } catch (const rtl::Exception&) {
    return std::string();
  }
}

std::string IntegerText(double Value) { return rtl::IntToStr(static_cast<std::int64_t>(Value)); }

std::string DateTimeText(const std::string& Mask, const TVORAXField& Field, const std::uint8_t* Bytes) {
  const TDateTime value = TimestampRecordToDateTime(Bytes);
  if (!Mask.empty()) return rtl::FormatDateTime(Mask, value);
  const auto* field = dynamic_cast<const TVORAXDateTimeField*>(&Field);
  switch (field != nullptr ? field->DateTimeKind : 0) {
    case 0: return rtl::FormatDateTime(rtl::FormatSettings().ShortDateFormat, value);
    case 1: return rtl::FormatDateTime(rtl::FormatSettings().ShortTimeFormat, value);
    case 2: return FullDateTimeText(value);
    default: return std::string();
  }
}

}  // namespace

std::string TVORAXGrid::GetFieldText(int FieldIndex, int Row) {
  if (FieldIndex < 0 || Row < 0 || dataset_ == nullptr || !dataset_->GetActive() || dataset_->IsEmpty()) return {};
  const TVORAXField& field = *dataset_->Fields()->Items(FieldIndex);
  const TVORAXCacheItem& item = dataset_->Cache()->Items(FieldIndex);
  // The row being edited shows what is typed into it, the other rows what their slots hold.
  const bool editing = dataset_->DataMode() == dsEdit || dataset_->DataMode() == dsInsert;
  const bool editedRow = editing && FixedRows() + Row == this->Row();
  const std::uint8_t* bytes = editedRow ? item.Value() : item.RowData(Row + 1);
  const std::int32_t indicator = editedRow ? item.Indicator : item.RowIndicator(Row + 1);
  if (indicator == -1) return nullVisible_ ? "<null>" : "";

  const TVORAXGridColumn* column = FindColumn(field.FieldName());
  const std::string mask = column != nullptr ? column->DisplayMask : std::string();
  // The field's DataType is the ODBC C type of its cache item.
  switch (field.DataType()) {
    case SQL_C_CHAR:
    case SQL_VARCHAR: {
      // Up to the terminator, at most the indicator's length, never beyond the buffer.
      const auto room = static_cast<std::size_t>(std::min(indicator, item.BufferSize()));
      const char* text = reinterpret_cast<const char*>(bytes);
      return std::string(text, strnlen(text, room));
    }
    case SQL_C_LONG: return NumberText(mask, Read<std::int32_t>(bytes), IntegerText);
    case SQL_C_SHORT: return NumberText(mask, Read<std::int16_t>(bytes), IntegerText);
    case SQL_C_FLOAT: return NumberText(mask, Read<float>(bytes), rtl::FloatToStr);
    case SQL_FLOAT:
    case SQL_C_DOUBLE: return NumberText(mask, Read<double>(bytes), rtl::FloatToStr);
    case SQL_C_TYPE_TIMESTAMP: return DateTimeText(mask, field, bytes);
    case SQL_C_GUID: return TGuidClass::FromRecord(bytes)->ToString();
    default: return std::string();
  }
}

std::string TVORAXGrid::GetCellText(int VisiblePosition, int Row) {
  const TVORAXGridColumn& column = *columns_->GetColumn(ColumnIndexOfVisible(VisiblePosition));
  std::string text;
  if (Row >= 0 && dataset_ != nullptr && dataset_->GetActive()) {
    text = GetFieldText(dataset_->FieldByName(column.FieldName())->FieldIndex(), Row);
  }
  if (column.OnGetDisplayText) {
    std::string display = text;
    column.OnGetDisplayText(this, text, display);
    text = std::move(display);
  }
  return text;
}

}  // namespace vorax
