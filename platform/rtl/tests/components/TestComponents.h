// Small components shaped like the system's (a connection, a dataset with child fields, a grid
// with a column collection, a data module) to exercise the component model and form streaming.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "rtl/Collection.h"
#include "rtl/Component.h"
#include "rtl/Events.h"
#include "rtl/FormReader.h"
#include "rtl/Set.h"
#include "rtl/Strings.h"
#include "rtl/TypeInfo.h"

namespace rtl::test {

// What the components did, in order ("Loaded qy", "Open db", ...).
std::vector<std::string>& Journal();
// Test components alive now.
int LiveComponents();
// Registers the classes below for form resources; harmless to call again.
void RegisterTestClasses();

class LiveCount {
 public:
  LiveCount();
  LiveCount(const LiveCount&) = delete;
  LiveCount& operator=(const LiveCount&) = delete;
  ~LiveCount();
};

enum TIsolation { tiReadUncommitted, tiReadCommitted, tiRepeatableRead, tiSerializable };
enum TDatasetOption { dsoSearchable, dsoInsertable, dsoDeletable, dsoUpdatable };
using TDatasetOptions = TSet<TDatasetOption>;
enum TFontStyle { fsBold, fsItalic, fsUnderline };
using TFontStyles = TSet<TFontStyle>;

}  // namespace rtl::test

namespace rtl {
template <>
const TEnumInfo& EnumInfo<test::TIsolation>();
template <>
const TEnumInfo& EnumInfo<test::TDatasetOption>();
template <>
const TEnumInfo& EnumInfo<test::TFontStyle>();
}  // namespace rtl

namespace rtl::test {

const TIntegerConsts& ColorConsts();  // clBlack 0, clRed 255, clWindow -2147483643

// A component that exposes the protected hooks to the tests.
class TPlain : public TComponent {
 public:
  explicit TPlain(TComponent* AOwner) : TComponent(AOwner) {}
  ~TPlain() override;
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override;
  using TComponent::SetDesigning;
  // "Notify <this> <insert|remove> <other>" for every notification.
  void Notification(TComponent* AComponent, TOperation Operation) override;
  TComponentState StateInDestructor;

 private:
  LiveCount live_;
};

// Like the connection component: Connected read from a form takes effect in Loaded.
class TTestConnection : public TComponent {
 public:
  explicit TTestConnection(TComponent* AOwner);
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override;

  std::string AliasName;
  TIsolation TransIsolation = tiReadCommitted;
  std::int32_t Port = 0;
  double Timeout = 30;
  TNotifyEvent BeforeOpen;
  TStringList* Params() const { return params_.get(); }
  bool Connected() const { return connected_; }
  // Opening without an AliasName raises rtl::Exception.
  void SetConnected(bool Value);

 protected:
  void Loaded() override;

 private:
  std::unique_ptr<TStringList> params_ = std::make_unique<TStringList>();
  bool connected_ = false;
  bool streamedConnected_ = false;
  LiveCount live_;
};

class TTestField;

// Like the dataset: refers to a connection, stores its fields as its children.
class TTestDataset : public TComponent {
 public:
  explicit TTestDataset(TComponent* AOwner);
  ~TTestDataset() override;
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override;

  TTestConnection* Database() const { return database_; }
  void SetDatabase(TTestConnection* Value);
  TDatasetOptions Options{dsoSearchable, dsoInsertable, dsoDeletable, dsoUpdatable};
  std::int32_t CacheSize = 20;
  std::int32_t RowCount() const { return 7; }
  TStringList* SQL() const { return sql_.get(); }
  std::vector<TTestField*> Fields;

  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

 protected:
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  TTestConnection* database_ = nullptr;
  std::unique_ptr<TStringList> sql_ = std::make_unique<TStringList>();
  LiveCount live_;
};

// Like a field component: streamed as a child of its dataset.
class TTestField : public TComponent {
 public:
  explicit TTestField(TComponent* AOwner) : TComponent(AOwner) {}
  ~TTestField() override;
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override;

  std::string FieldName;
  std::int32_t Size = 0;
  TTestDataset* Dataset() const { return dataset_; }
  void SetDataset(TTestDataset* Value);

  TComponent* GetParentComponent() const override { return dataset_; }
  bool HasParent() const override { return true; }
  void SetParentComponent(TComponent* Value) override;
  void ReadState(TReader& Reader) override;

 protected:
  void Loaded() override;

 private:
  TTestDataset* dataset_ = nullptr;
  LiveCount live_;
};

class TTestFont : public TPersistent {
 public:
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override;
  void Assign(const TPersistent* Source) override;

  std::string Name = "MS Sans Serif";
  std::int32_t Height = -11;
  std::int32_t Color = 0;
  TFontStyles Style;
};

class TTestGrid;

class TTestColumn : public TCollectionItem {
 public:
  explicit TTestColumn(TCollection* Collection) : TCollectionItem(Collection) {}
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override;
  void Assign(const TPersistent* Source) override;

  std::string FieldName;
  std::int32_t Width() const { return width_; }
  // Reports a change of this column.
  void SetWidth(std::int32_t Value);
  bool Visible = true;
  TTestFont* Font() const { return font_.get(); }
  TTestDataset* Lookup = nullptr;  // a reference held by an item

 private:
  std::int32_t width_ = 64;
  std::unique_ptr<TTestFont> font_ = std::make_unique<TTestFont>();
};

class TTestColumns : public TCollection {
 public:
  explicit TTestColumns(TTestGrid* Grid) : TCollection(ItemsOf<TTestColumn>()), grid_(Grid) {}
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override;
  TPersistent* GetOwner() const override;
  TTestColumn* Column(int Index) const { return static_cast<TTestColumn*>(Items(Index)); }
  // "Update all" or "Update <index>" for every report.
  std::vector<std::string> Reports;

 protected:
  void Update(TCollectionItem* Item) override;

 private:
  TTestGrid* grid_;
};

class TTestGrid : public TComponent {
 public:
  explicit TTestGrid(TComponent* AOwner) : TComponent(AOwner) {}
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override;

  TTestColumns* Columns() const { return columns_.get(); }
  TTestFont* Font() const { return font_.get(); }
  TTestDataset* Dataset = nullptr;

 private:
  std::unique_ptr<TTestColumns> columns_ = std::make_unique<TTestColumns>(this);
  std::unique_ptr<TTestFont> font_ = std::make_unique<TTestFont>();
  LiveCount live_;
};

// Like a data module: the root of the test resources, with published fields and methods.
class TTestModule : public TComponent {
 public:
  explicit TTestModule(TComponent* AOwner) : TComponent(AOwner) {}
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override;

  TTestConnection* db = nullptr;
  TTestDataset* qy = nullptr;

  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
  void ConnectionOpening(TObject* Sender);
  void WrongSignature(int Value);

 protected:
  void Loaded() override;

 private:
  LiveCount live_;
};

// Overrides nothing of its own, so it does not describe itself.
class TUndescribed : public TTestModule {
 public:
  using TTestModule::TTestModule;
};

}  // namespace rtl::test
