// The dataset's field list: look-up by name, attaching and freeing fields, and building the
// default fields from the result columns of the prepared statement.
#include <array>
#include <string>

#include "rtl/Conversions.h"
#include "uVORAXConsts.h"
#include "uVORAXDatabase/FieldDescriptorFile.h"
#include "uVORAXDatabase/TVORAXDatabase.h"
#include "uVORAXDatabase/TFieldList.h"
#include "uVORAXDatabase/TVORAXDataset.h"
#include "uVORAXDatabase/TVORAXDateTimeField.h"
#include "uVORAXDatabase/TVORAXGuidField.h"
#include "uVORAXDatabase/TVORAXFloatField.h"
#include "uVORAXDatabase/TVORAXIntegerField.h"
#include "uVORAXDatabase/TVORAXRealField.h"
#include "uVORAXDatabase/TVORAXSmallintField.h"
#include "uVORAXDatabase/TVORAXStringField.h"
#include "uVORAXDatabase/VORAXErrors.h"

namespace vorax {
namespace {

// Finds, attaches, builds and frees the fields of a dataset. CreateFields takes them from a
// section of the descriptor file when iniKomponens_ names one, and otherwise from the result
// columns of the prepared statement. Both ways go through CreateField, which picks the class, then
// MakeField and InitField, which fill and attach the object. prepareState_ records how far the
// dataset has come, and a failure while building frees the fields and sets sqlModified_, so that
// the default path prepares the statement again.
bool IsCharacterType(std::int16_t sqlType) { return sqlType == 1 || sqlType == 12 || sqlType == -1 || sqlType == -9; }

}  // namespace

TVORAXField* TVORAXDataset::FindField(const std::string& AName) const {
  return fields_ == nullptr ? nullptr : fields_->FindField(AName);
}

// Unlike FindField, this raises on an unknown name instead of returning null, so callers such as
// RelocateInsertedRow use the result unchecked. It may open the dataset when AutoOpen is set, so a
// look-up can run the query.
TVORAXField* TVORAXDataset::FieldByName(const std::string& AName) {
  if (!GetActive()) {
    if (!AutoOpen)
      RaiseVORAXErrorFmt(VORAX_ERR_DATASET_CLOSED, VORAXMessage(VORAX_ERR_DATASET_CLOSED), Name(),
                         "TVORAXDataset.FieldByName>1", Name());
    Open();
  }
  TVORAXField* field = FindField(AName);
  if (field == nullptr) RaiseFieldNotFound(Name(), AName, "TVORAXDataset.FieldByName>2", Name());
  return field;
}

void TVORAXDataset::CheckFieldName(const std::string& AName) const {
  if (AName.empty())
    RaiseVORAXErrorFmt(VORAX_ERR_EMPTY_FIELD_NAME, VORAXMessage(VORAX_ERR_EMPTY_FIELD_NAME), Name(),
                       "TVORAXDataset.CheckFieldName>1", Name());
  // Two fields of one dataset may not share a name: once a field called ID is found here, a second
  // ID is refused.
  if (FindField(AName) != nullptr) {
    RaiseVORAXErrorFmt(VORAX_ERR_DUPLICATE_FIELD_NAME, VORAXMessage(VORAX_ERR_DUPLICATE_FIELD_NAME), AName,
                       "TVORAXDataset.CheckFieldName>2", Name());
  }
}

// Count is read before Add, so with three fields attached the new one gets index 3. The list is
// created on first use, which lets fields be attached before anything is prepared.
void TVORAXDataset::AddField(TVORAXField* Field) {
  if (fields_ == nullptr) fields_ = std::make_unique<TFieldList>();
  // The position selects the field's cache item, also for fields a form streamed in.
  Field->fieldIndex_ = fields_->Count();
  fields_->Add(Field);
  Field->dataset_ = this;
}

// Detaches without deleting. dataset_ is cleared only if the list really held the field, so a
// field of another dataset keeps its link.
void TVORAXDataset::RemoveField(TVORAXField* Field) {
  if (fields_ != nullptr && fields_->Remove(Field)) Field->dataset_ = nullptr;
}

// Takes the first field until the list is empty; the loop ends because RemoveField shortens the
// list each time. Each field is detached before it is deleted, so its destructor no longer sees a
// dataset. The list object itself stays for reuse.
void TVORAXDataset::FreeFields() noexcept {
  while (fields_ != nullptr && fields_->Count() > 0) {
    TVORAXField* field = fields_->First();
    RemoveField(field);
    delete field;
  }
}

// Called from the catch blocks of both builders, so a half-built list does not survive. The flag
// makes the next CreateDefaultFields call Prepare even if prepareState_ still says psPrepared.
void TVORAXDataset::AbandonFields() noexcept {
  FreeFields();
  sqlModified_ = true;
}

void TVORAXDataset::DestroyFields() {
  FreeFields();
  // The state is only ever lowered here: a dataset that has not got as far as psStatementsCreated
  // keeps its state.
  if (prepareState_ > psStatementsCreated) prepareState_ = psStatementsCreated;
}

void TVORAXDataset::CreateFields() {
  if (prepareState_ == psUnprepared) CreateStatement();
  if (iniKomponens_.empty()) {
    CreateDefaultFields();
    return;
  }
  // Checked before the try block, so a missing file name raises without freeing the fields already
  // attached.
  if (database_->VORAXFile().empty()) {
    RaiseVORAXErrorFmt(VORAX_ERR_NO_DESCRIPTOR_FILE, VORAXMessage(VORAX_ERR_NO_DESCRIPTOR_FILE), database_->Name(),
                       "TVORAXDataset.CreateFields>1", Name());
  }
  if (fields_ == nullptr) fields_ = std::make_unique<TFieldList>();
  try {
    ReadDescriptorFields();
  } catch (...) {
    AbandonFields();
    throw;
  }
  prepareState_ = psFieldsCreated;
  // Sent after the state is set, so listeners meet the complete list and not one still being
  // filled.
  NotifyFieldsChanged();
}

// Builds one field per record of the section. Each record is read in two steps, column values and
// then display values, with the field created in between from the first part. A section without
// records is an error, not an empty field list.
void TVORAXDataset::ReadDescriptorFields() {
  TFieldDescriptorFile file(database_->VORAXFile(), Name());
  descriptorFieldCount_ = file.OpenSection(iniKomponens_);
  if (descriptorFieldCount_ <= 0) {
    RaiseVORAXErrorFmt(VORAX_ERR_NO_DESCRIPTOR_FIELDS, VORAXMessage(VORAX_ERR_NO_DESCRIPTOR_FIELDS), iniKomponens_,
                       "TVORAXDataset.CreateFields>2", Name());
  }
  for (std::int32_t record = 0; record < descriptorFieldCount_; ++record) {
    TFieldDescriptor descriptor;
    file.ReadColumnValues(descriptor);
    TVORAXField* field = CreateField(descriptor.ColumnName.c_str(), descriptor.SQLType, descriptor.ColumnIndex,
                                     descriptor.DecimalDigits, descriptor.Nullable, descriptor.Size, fields_->Count());
    if (field != nullptr) {
      field->fieldName_ = descriptor.FieldName;  // stored as it is: the name was checked under ColumnName
      // Label and width replace the defaults that InitField derived from the column name and size.
      field->SetDisplayLabel(descriptor.DisplayLabel);
      field->SetDisplayWidth(descriptor.DisplayWidth);
    }
    // Read even when no field was created, because the second half of the record has to be
    // consumed before the next record's column values can be read.
    file.ReadDisplayValues(descriptor);
    if (field == nullptr) continue;  // a type without a field class: its record is skipped
    // An absent alignment leaves the one the field was constructed with.
    if (descriptor.Alignment) field->Alignment = *descriptor.Alignment;
    field->DefaultExpression = descriptor.DefaultExpression;
    field->EditMask = descriptor.EditMask;
    field->DisplayMask = descriptor.DisplayMask;
    field->Visible = descriptor.Visible;
    field->SetTag(descriptor.Tag);
    if (descriptor.DateTimeKind) static_cast<TVORAXDateTimeField*>(field)->DateTimeKind = *descriptor.DateTimeKind;
  }
}

void TVORAXDataset::CreateDefaultFields() {
  // The columns can be described only from a prepared statement that matches the current SQL text,
  // hence the second condition for a changed text.
  if (prepareState_ < psPrepared || sqlModified_) Prepare();
  if (GetActive()) Close();
  if (fields_ == nullptr) fields_ = std::make_unique<TFieldList>();
  // The old fields go first; their names would otherwise collide with those of the new fields made
  // from the same columns.
  FreeFields();
  try {
    DescribeColumns();
  } catch (...) {
    AbandonFields();
    throw;
  }
  // Raises the state but does not lower one that is already further on.
  if (prepareState_ < psFieldsCreated) prepareState_ = psFieldsCreated;
  NotifyFieldsChanged();
}

void TVORAXDataset::DescribeColumns() {
  CheckVORAXResult(htStatement, &currentStatement_, VORAXNumResultCols(&currentStatement_, &columnCount_),
                   "TVORAXDataset.CreateDefaultFields>1", Name());
  std::array<char, 256> name{};
  // Result columns count from 1, while ColumnIndex counts from 0.
  for (std::int16_t column = 1; column <= columnCount_; ++column) {
    std::int16_t nameLength = 0;
    std::int16_t sqlType = 0;
    std::int32_t size = 0;
    std::int16_t digits = 0;
    std::int16_t nullable = 0;
    CheckVORAXResult(htStatement, &currentStatement_,
                     VORAXDescribeCol(&currentStatement_, column, name.data(), 255, &nameLength, &sqlType, &size,
                                      &digits, &nullable),
                     "TVORAXDataset.CreateDefaultFields>2", Name());
    // The name buffer takes at most 255 characters, so a longer name is refused instead of being
    // used cut off.
    if (nameLength > 255) {
      RaiseVORAXErrorFmt(VORAX_ERR_FIELD_NAME_TOO_LONG, VORAXMessage(VORAX_ERR_FIELD_NAME_TOO_LONG),
                         rtl::IntToStr(nameLength), "TVORAXDataset.CreateDefaultFields>3", Name());
    }
    name.back() = '\0';
    // The element size of character data counts the terminator.
    if (IsCharacterType(sqlType)) --size;
    // The two indexes part after a column without a field class: if column 2 of 3 is skipped,
    // column 3 gets ColumnIndex 2 but FieldIndex 1.
    TVORAXField* field = CreateField(name.data(), sqlType, static_cast<std::int16_t>(column - 1), digits, nullable,
                                     size, fields_->Count());
    if (field == nullptr) continue;
    field->fieldName_ = field->columnName_;
    field->displayLabel_ = field->columnName_;
    // A character column described with size 21 was reduced above and gets a width of 20; other
    // types use the described size as it is.
    field->displayWidth_ = size;
    field->Visible = true;
  }
}

// Maps the SQL type to a field class and to the data type the field works with, while the SQL type
// itself is passed on unchanged. The result can be null, so callers have to test it; types 0, 2
// and 3 raise instead.
TVORAXField* TVORAXDataset::CreateField(const char* ColumnName, std::int16_t SQLType, std::int16_t ColumnIndex,
                                        std::int16_t DecimalDigits, std::int16_t Nullable, std::int32_t Size,
                                        std::int32_t FieldIndex) {
  switch (SQLType) {
    // These four character types share one class and data type 1; IsCharacterType lists the same
    // four and has to stay in step with them.
    case 1:
    case 12:
    case -1:
    case -9:
      return MakeField<TVORAXStringField>(ColumnName, 1, SQLType, ColumnIndex, DecimalDigits, Nullable, Size,
                                          FieldIndex);
    case 4:
      return MakeField<TVORAXIntegerField>(ColumnName, 4, SQLType, ColumnIndex, DecimalDigits, Nullable, Size,
                                           FieldIndex);
    case 5:
      return MakeField<TVORAXSmallintField>(ColumnName, 5, SQLType, ColumnIndex, DecimalDigits, Nullable, Size,
                                            FieldIndex);
    // Both become data type 8, so a column of type 6 keeps 6 as its SQL type but is handled as 8.
    case 6:
    case 8:
      return MakeField<TVORAXFloatField>(ColumnName, 8, SQLType, ColumnIndex, DecimalDigits, Nullable, Size,
                                         FieldIndex);
    case 7:
      return MakeField<TVORAXRealField>(ColumnName, 7, SQLType, ColumnIndex, DecimalDigits, Nullable, Size, FieldIndex);
    // Here the data type follows the SQL type, so a field of type 9 stays distinct from one of
    // type 93.
    case 9:
    case 93:
      return MakeField<TVORAXDateTimeField>(ColumnName, SQLType, SQLType, ColumnIndex, DecimalDigits, Nullable, Size,
                                            FieldIndex);
    case -11:
      return MakeField<TVORAXGuidField>(ColumnName, -11, SQLType, ColumnIndex, DecimalDigits, Nullable, Size,
                                        FieldIndex);
    case 0:
      RaiseVORAXErrorFmt(VORAX_ERR_UNKNOWN_DATA_TYPE, VORAXMessage(VORAX_ERR_UNKNOWN_DATA_TYPE), rtl::IntToStr(SQLType),
                         "TVORAXDataset.CreateField>1", Name());
    case 2:
      RaiseVORAXErrorFmt(VORAX_ERR_UNSUPPORTED_DATA_TYPE, VORAXMessage(VORAX_ERR_UNSUPPORTED_DATA_TYPE),
                         "VORAX_NUMERIC/CreateField", "TVORAXDataset.CreateField>2", Name());
    case 3:
      RaiseVORAXErrorFmt(VORAX_ERR_UNSUPPORTED_DATA_TYPE, VORAXMessage(VORAX_ERR_UNSUPPORTED_DATA_TYPE),
                         "VORAX_DECIMAL/CreateField", "TVORAXDataset.CreateField>3", Name());
    default: return nullptr;  // a column of another type has no field
  }
}

template <typename Field>
TVORAXField* TVORAXDataset::MakeField(const char* ColumnName, std::int16_t DataType, std::int16_t SQLType,
                                      std::int16_t ColumnIndex, std::int16_t DecimalDigits, std::int16_t Nullable,
                                      std::int32_t Size, std::int32_t FieldIndex) {
  // The component owner gets the field at construction, before it has a name or a dataset.
  auto* field = new Field(Owner(), FieldIndex);
  try {
    InitField(field, ColumnName, DataType, SQLType, ColumnIndex, DecimalDigits, Nullable, Size);
  } catch (...) {
    // A refused name or attachment leaves no orphan in the owner.
    delete field;
    throw;
  }
  return field;
}

// Fills what the field classes have in common. The order matters: the component name is built from
// FieldName, so SetFieldName comes before it, and SetDataset comes last so that the field is
// attached with its values complete.
void TVORAXDataset::InitField(TVORAXField* Field, const char* ColumnName, std::int16_t DataType, std::int16_t SQLType,
                              std::int16_t ColumnIndex, std::int16_t DecimalDigits, std::int16_t Nullable,
                              std::int32_t Size) {
  Field->columnName_ = ColumnName;
  Field->dataType_ = DataType;
  Field->sqlType_ = SQLType;
  Field->decimalDigits_ = DecimalDigits;
  Field->nullable_ = Nullable;
  Field->columnIndex_ = ColumnIndex;
  Field->size_ = Size;
  Field->SetFieldName(Field->columnName_);
  Field->SetDisplayLabel(Field->columnName_);
  Field->SetDisplayWidth(Size);
  // For a dataset named Orders and a field ID the base is _OrdersID, and the first free name is
  // _OrdersID1.
  Field->SetName(UniqueComponentName(Field->Owner(), "_" + Name() + Field->FieldName()));
  Field->SetDataset(this);
}

// Counts up from 1 until the owner has no component of that name: with _OrdersID1 taken the result
// is _OrdersID2. Without an owner nothing can clash, and the first candidate is returned.
std::string TVORAXDataset::UniqueComponentName(const rtl::TComponent* Owner, const std::string& Base) {
  for (int n = 1;; ++n) {
    std::string candidate = Base + std::to_string(n);
    if (Owner == nullptr || Owner->FindComponent(candidate) == nullptr) return candidate;
  }
}

}  // namespace vorax
