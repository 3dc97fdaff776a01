/*
 * Describes the test components to the streaming code and records what they do in one journal
 * shared by the whole process. StaticClass builds the table of a class on first use, and ClassType
 * gives the same table for an instance. While a form is read, some work waits or takes another
 * path: the connection holds back Connected until Loaded, and a field joins its dataset in
 * ReadState. A dataset and its fields point at each other, and SetDataset updates both sides
 * together.
 */
#include "TestComponents.h"

#include <algorithm>

#include "rtl/ClassBuilder.h"
#include "rtl/ClassRegistry.h"

namespace rtl {

template <>
const TEnumInfo& EnumInfo<test::TIsolation>() {
  // A name's position is its value: tiSerializable is 3 and stands fourth. The list must follow
  // the order of the enumerators, or values would be streamed under wrong names.
  static const TEnumInfo info("TIsolation",
                              {"tiReadUncommitted", "tiReadCommitted", "tiRepeatableRead", "tiSerializable"});
  return info;
}

template <>
const TEnumInfo& EnumInfo<test::TDatasetOption>() {
  static const TEnumInfo info("TDatasetOption", {"dsoSearchable", "dsoInsertable", "dsoDeletable", "dsoUpdatable"});
  return info;
}

template <>
const TEnumInfo& EnumInfo<test::TFontStyle>() {
  static const TEnumInfo info("TFontStyle", {"fsBold", "fsItalic", "fsUnderline"});
  return info;
}

namespace test {

namespace {
// Changed only by LiveCount, which each counted component holds as a member. It is a plain int, so
// components have to be created and destroyed on one thread.
int liveComponents = 0;
}

std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

int LiveComponents() { return liveComponents; }

LiveCount::LiveCount() { ++liveComponents; }
// As a member, it is destroyed after the body of the component's destructor, so the component
// still counts as alive while that body runs.
LiveCount::~LiveCount() { --liveComponents; }

const TIntegerConsts& ColorConsts() {
  static const TIntegerConsts consts({{"clBlack", 0}, {"clRed", 255}, {"clWindow", -2147483643}});
  return consts;
}

void RegisterTestClasses() {
  RegisterClasses({&TPlain::StaticClass(), &TTestDataset::StaticClass(), &TTestField::StaticClass(),
                   &TTestGrid::StaticClass(), &TTestModule::StaticClass()});
}

// TPlain

TPlain::~TPlain() {
  // Called before the state is saved and journalled, so both show the state after this call. The
  // object is still a TPlain here, so notifications sent meanwhile reach the override below.
  Destroying();
  StateInDestructor = ComponentState();
  Journal().push_back("Destroy " + Name() + (ComponentState().Contains(csDestroying) ? " destroying" : ""));
}

const TClassInfo& TPlain::StaticClass() {
  static const TClassInfo info = TClassBuilder<TPlain, TComponent>("TPlain").Build();
  return info;
}

const TClassInfo& TPlain::ClassType() const { return StaticClass(); }

void TPlain::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  Journal().push_back("Notify " + Name() + (Operation == opInsert ? " insert " : " remove ") + AComponent->Name());
}

// TTestConnection

TTestConnection::TTestConnection(TComponent* AOwner) : TComponent(AOwner) {}

const TClassInfo& TTestConnection::StaticClass() {
  using T = TTestConnection;
  // Properties are written in this order. A last argument is the default at which a property is
  // left out, so it must equal the member's initial value: with 30.0 here and another value in the
  // class, a skipped Timeout would read back wrong. Params has no setter; its strings are filled
  // in place.
  static const TClassInfo info =
      TClassBuilder<T, TComponent>("TTestConnection")
          .Property("AliasName", &T::AliasName, &T::AliasName)
          .Property("Connected", &T::Connected, &T::SetConnected)
          .Property("Params", &T::Params, nullptr)
          .Property("Port", &T::Port, &T::Port, 0)
          .Property("Timeout", &T::Timeout, &T::Timeout, 30.0)
          .Property("TransIsolation", &T::TransIsolation, &T::TransIsolation, tiReadCommitted)
          .Property("BeforeOpen", &T::BeforeOpen, &T::BeforeOpen)
          .Build();
  return info;
}

const TClassInfo& TTestConnection::ClassType() const { return StaticClass(); }

void TTestConnection::SetConnected(bool Value) {
  // AliasName, Params or the handler may not have been read yet, so the value is only kept for
  // Loaded.
  if (ComponentState().Contains(csLoading)) {
    streamedConnected_ = Value;
    return;
  }
  if (Value == connected_) return;
  if (Value) {
    // The handler runs before the alias check, so it can still supply the alias. If either throws,
    // connected_ stays false. With two parameters and the default isolation, the entry reads "Open
    // db alias=LocalServer params=2 isolation=1".
    if (BeforeOpen) BeforeOpen(this);
    if (AliasName.empty()) throw Exception("No alias for " + Name());
    Journal().push_back("Open " + Name() + " alias=" + AliasName + " params=" + std::to_string(Params()->Count()) +
                        " isolation=" + std::to_string(TransIsolation));
  }
  connected_ = Value;
}

void TTestConnection::Loaded() {
  // Comes first because SetConnected would merely store the value again while csLoading is set. An
  // open therefore follows the "Loaded" entry in the journal.
  TComponent::Loaded();
  Journal().push_back("Loaded " + Name());
  if (streamedConnected_) SetConnected(true);
}

// TTestDataset

TTestDataset::TTestDataset(TComponent* AOwner) : TComponent(AOwner) {}

// Each deleted field takes itself out of Fields through SetDataset(nullptr), which is what ends
// the loop. Fields that their owner destroyed earlier have already left the list and are not
// deleted twice. The last call withdraws the free notification from the connection.
TTestDataset::~TTestDataset() {
  while (!Fields.empty()) delete Fields.back();
  SetDatabase(nullptr);
}

const TClassInfo& TTestDataset::StaticClass() {
  using T = TTestDataset;
  // RowCount and SQL both lack a setter, but only SQL is written, as an object with contents of
  // its own.
  static const TClassInfo info =
      TClassBuilder<T, TComponent>("TTestDataset")
          .Property("Database", &T::Database, &T::SetDatabase)
          .Property("Options", &T::Options, &T::Options,
                    TDatasetOptions{dsoSearchable, dsoInsertable, dsoDeletable, dsoUpdatable})
          .Property("CacheSize", &T::CacheSize, &T::CacheSize, 20)
          .Property("RowCount", &T::RowCount, nullptr)
          .Property("SQL", &T::SQL, nullptr)
          .Build();
  return info;
}

const TClassInfo& TTestDataset::ClassType() const { return StaticClass(); }

void TTestDataset::SetDatabase(TTestConnection* Value) {
  // The old connection is released before the new one is registered, so just the current one
  // notifies this dataset. Null is allowed on either side.
  if (database_ != nullptr) database_->RemoveFreeNotification(this);
  database_ = Value;
  if (database_ != nullptr) database_->FreeNotification(this);
}

void TTestDataset::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  for (TTestField* field : Fields) {
    // Fields with another owner are passed over, so they do not end up in the resource of this
    // root.
    if (field->Owner() == Root) Proc(field);
  }
}

void TTestDataset::Loaded() {
  TComponent::Loaded();
  Journal().push_back("Loaded " + Name() + " database=" + (database_ != nullptr ? database_->Name() : "none") +
                      " fields=" + std::to_string(Fields.size()));
}

void TTestDataset::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  // Clears the pointer directly: SetDatabase would call back into the connection that is going
  // away.
  if (Operation == opRemove && AComponent == database_) database_ = nullptr;
}

// TTestField

TTestField::~TTestField() { SetDataset(nullptr); }

const TClassInfo& TTestField::StaticClass() {
  using T = TTestField;
  // The dataset is not a property, since the nesting of the field inside its dataset already
  // carries that link.
  static const TClassInfo info = TClassBuilder<T, TComponent>("TTestField")
                                     .Property("FieldName", &T::FieldName, &T::FieldName)
                                     .Property("Size", &T::Size, &T::Size)
                                     .Build();
  return info;
}

const TClassInfo& TTestField::ClassType() const { return StaticClass(); }

void TTestField::SetDataset(TTestDataset* Value) {
  // Stopping on an unchanged value also keeps a field from being listed twice in Fields.
  if (Value == dataset_) return;
  if (dataset_ != nullptr) std::erase(dataset_->Fields, this);
  dataset_ = Value;
  if (dataset_ != nullptr) dataset_->Fields.push_back(this);
}

void TTestField::SetParentComponent(TComponent* Value) {
  // During loading ReadState makes the link instead. Afterwards, a parent that is not a dataset
  // detaches the field, because the cast gives null.
  if (ComponentState().Contains(csLoading)) return;
  SetDataset(dynamic_cast<TTestDataset*>(Value));
}

void TTestField::ReadState(TReader& Reader) {
  TComponent::ReadState(Reader);
  // Joins the dataset while the form is still being read, so the dataset's Loaded can already
  // count it. Any other parent leaves the link as it was.
  if (auto* dataset = dynamic_cast<TTestDataset*>(Reader.Parent())) SetDataset(dataset);
}

void TTestField::Loaded() {
  TComponent::Loaded();
  Journal().push_back("Loaded " + Name() + " of " + (dataset_ != nullptr ? dataset_->Name() : "none"));
}

// TTestFont

const TClassInfo& TTestFont::StaticClass() {
  using T = TTestFont;
  // Constants belongs to Color, the property just before it, and lets 255 be written as clRed.
  static const TClassInfo info = TClassBuilder<T, TPersistent>("TTestFont")
                                     .Property("Name", &T::Name, &T::Name, std::string("MS Sans Serif"))
                                     .Property("Height", &T::Height, &T::Height, -11)
                                     .Property("Color", &T::Color, &T::Color, 0)
                                     .Constants(ColorConsts())
                                     .Property("Style", &T::Style, &T::Style, TFontStyles{})
                                     .Build();
  return info;
}

const TClassInfo& TTestFont::ClassType() const { return StaticClass(); }

void TTestFont::Assign(const TPersistent* Source) {
  const auto* font = dynamic_cast<const TTestFont*>(Source);
  if (font == nullptr) {
    // Null and sources of other types end up here, and the base class decides what happens.
    TPersistent::Assign(Source);
    return;
  }
  Name = font->Name;
  Height = font->Height;
  Color = font->Color;
  Style = font->Style;
}

// TTestColumn

const TClassInfo& TTestColumn::StaticClass() {
  using T = TTestColumn;
  static const TClassInfo info = TClassBuilder<T, TCollectionItem>("TTestColumn")
                                     .Property("FieldName", &T::FieldName, &T::FieldName)
                                     .Property("Width", &T::Width, &T::SetWidth, 64)
                                     .Property("Visible", &T::Visible, &T::Visible, true)
                                     .Property("Font", &T::Font, nullptr)
                                     .Property("Lookup", &T::Lookup, &T::Lookup)
                                     .Build();
  return info;
}

const TClassInfo& TTestColumn::ClassType() const { return StaticClass(); }

void TTestColumn::Assign(const TPersistent* Source) {
  const auto* column = dynamic_cast<const TTestColumn*>(Source);
  if (column == nullptr) {
    TCollectionItem::Assign(Source);
    return;
  }
  FieldName = column->FieldName;
  // Copied past SetWidth, so this line reports no change. The font is copied by value into the
  // column's own object, while Lookup goes on pointing to the same dataset.
  width_ = column->width_;
  Visible = column->Visible;
  font_->Assign(column->font_.get());
  Lookup = column->Lookup;
}

void TTestColumn::SetWidth(std::int32_t Value) {
  width_ = Value;
  // Reports even when the width stays the same.
  Changed(false);
}

// TTestColumns

const TClassInfo& TTestColumns::StaticClass() {
  static const TClassInfo info = TClassBuilder<TTestColumns, TCollection>("TTestColumns").Build();
  return info;
}

const TClassInfo& TTestColumns::ClassType() const { return StaticClass(); }

TPersistent* TTestColumns::GetOwner() const { return grid_; }

void TTestColumns::Update(TCollectionItem* Item) {
  // Null stands for the whole collection; a change to the second column alone gives "Update 1".
  Reports.push_back(Item == nullptr ? "Update all" : "Update " + std::to_string(Item->Index()));
}

// TTestGrid

const TClassInfo& TTestGrid::StaticClass() {
  using T = TTestGrid;
  static const TClassInfo info = TClassBuilder<T, TComponent>("TTestGrid")
                                     .Property("Columns", &T::Columns, nullptr)
                                     .Property("Dataset", &T::Dataset, &T::Dataset)
                                     .Property("Font", &T::Font, nullptr)
                                     .Build();
  return info;
}

const TClassInfo& TTestGrid::ClassType() const { return StaticClass(); }

// TTestModule

const TClassInfo& TTestModule::StaticClass() {
  using T = TTestModule;
  // Fields tie a component's name to a member, so reading an object named db sets the db pointer.
  // grid1 has no such entry and is found with FindComponent. Methods give handlers the names by
  // which a form can refer to them.
  static const TClassInfo info = TClassBuilder<T, TComponent>("TTestModule")
                                     .Field("db", &T::db)
                                     .Field("qy", &T::qy)
                                     .Method("ConnectionOpening", &T::ConnectionOpening)
                                     .Method("WrongSignature", &T::WrongSignature)
                                     .Build();
  return info;
}

const TClassInfo& TTestModule::ClassType() const { return StaticClass(); }

void TTestModule::GetChildren(const TGetChildProc& Proc, TComponent* /*Root*/) {
  for (int i = 0; i < ComponentCount(); ++i) {
    // A TTestField always reports a parent and is handed out by its dataset; passing it here too
    // would write it twice.
    if (!Components(i)->HasParent()) Proc(Components(i));
  }
}

void TTestModule::ConnectionOpening(TObject* Sender) {
  // The cast is unchecked, so the sender must be a component, as it is when SetConnected passes
  // itself.
  Journal().push_back("ConnectionOpening " + static_cast<TComponent*>(Sender)->Name());
}

// Takes an int where a notify event passes a TObject pointer; the mismatch is its whole use, so
// the body stays empty.
void TTestModule::WrongSignature(int /*Value*/) {}

void TTestModule::Loaded() {
  TComponent::Loaded();
  Journal().push_back("Loaded " + Name());
}

}  // namespace test
}  // namespace rtl
