/*
 * Implements an owning list of items in which both sides keep the link. An item joins or leaves
 * through SetCollection, which calls InsertItem or RemoveItem, and its destructor leaves too, so
 * deleting an item is enough to take it out of the list. Changes are reported through Update, but
 * only while updateCount_ is zero; UpdateScope raises that count so that a compound operation is
 * reported once, at its end.
 */
#include "rtl/Collection.h"

#include <algorithm>
#include <exception>

#include "rtl/ClassBuilder.h"
#include "rtl/Exceptions.h"

namespace rtl {

namespace {

[[noreturn]] void IndexError(int index) {
  throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

// Ends an update also when the work inside it fails; the first failure is the one reported.
class UpdateScope {
 public:
  explicit UpdateScope(TCollection& collection) : collection_(collection) { collection_.BeginUpdate(); }
  UpdateScope(const UpdateScope&) = delete;
  UpdateScope& operator=(const UpdateScope&) = delete;
  // Destructors are noexcept by default; without this, an exception from Update would end the
  // program.
  ~UpdateScope() noexcept(false) {
    // A higher count means an exception is leaving this scope. Comparing with the starting count
    // also works when the scope itself was opened during unwinding.
    if (std::uncaught_exceptions() == failuresBefore_) {
      collection_.EndUpdate();
      return;
    }
    // A second exception escaping during unwinding would call std::terminate.
    try {
      collection_.EndUpdate();
    } catch (...) {}
  }

 private:
  TCollection& collection_;
  int failuresBefore_ = std::uncaught_exceptions();
};

}  // namespace

TCollectionItem::TCollectionItem(TCollection* Collection) { SetCollection(Collection); }

TCollectionItem::~TCollectionItem() { SetCollection(nullptr); }

const TClassInfo& TCollectionItem::StaticClass() {
  static const TClassInfo info = TClassBuilder<TCollectionItem, TPersistent>("TCollectionItem").Build();
  return info;
}

const TClassInfo& TCollectionItem::ClassType() const { return StaticClass(); }

// Leaves the old collection before joining the new one, so an item is never in two lists. Null
// only detaches it, and the caller then has to delete it.
void TCollectionItem::SetCollection(TCollection* Value) {
  if (collection_ == Value) return;
  if (collection_ != nullptr) collection_->RemoveItem(this);
  if (Value != nullptr) Value->InsertItem(this);
}

int TCollectionItem::Index() const {
  if (collection_ == nullptr) return -1;
  const auto& items = collection_->items_;
  return static_cast<int>(std::find(items.begin(), items.end(), this) - items.begin());
}

// Value is the position after the move: in A, B, C, moving A to 2 gives B, C, A. An item without a
// collection is left alone.
void TCollectionItem::SetIndex(int Value) {
  const int current = Index();
  if (current < 0 || current == Value) return;
  auto& items = collection_->items_;
  if (Value < 0 || Value >= static_cast<int>(items.size())) IndexError(Value);
  items.erase(items.begin() + current);
  // The erase left room for one element, so this insert does not reallocate and cannot lose the
  // item.
  items.insert(items.begin() + Value, this);
  Changed(true);
}

TPersistent* TCollectionItem::GetOwner() const { return collection_; }

void TCollectionItem::Changed(bool AllItems) {
  // Update receives null when all items may have changed, otherwise the one that did.
  if (collection_ != nullptr && collection_->updateCount_ == 0) collection_->Update(AllItems ? nullptr : this);
}

TCollection::TCollection(ItemFactory MakeItem) : makeItem_(std::move(MakeItem)) {}

TCollection::~TCollection() {
  // Nothing is reported while the collection goes.
  updateCount_ = 1;
  while (!items_.empty()) delete items_.back();
}

const TClassInfo& TCollection::StaticClass() {
  static const TClassInfo info = TClassBuilder<TCollection, TPersistent>("TCollection").Build();
  return info;
}

const TClassInfo& TCollection::ClassType() const { return StaticClass(); }

TCollectionItem* TCollection::Items(int Index) const {
  if (Index < 0 || Index >= Count()) IndexError(Index);
  return items_[static_cast<std::size_t>(Index)];
}

TCollectionItem* TCollection::Add() {
  // The item's base constructor already inserts it, before derived parts exist. Holding the report
  // back lets Update see a finished item.
  UpdateScope update(*this);
  return makeItem_(*this);
}

TCollectionItem* TCollection::Insert(int Index) {
  if (Index < 0 || Index > Count()) IndexError(Index);
  UpdateScope update(*this);
  TCollectionItem* item = makeItem_(*this);
  // The factory appends the item; this moves it into place. Both changes end in one report.
  item->SetIndex(Index);
  return item;
}

// The item's destructor removes it from items_, so no erase is needed here.
void TCollection::Delete(int Index) { delete Items(Index); }

void TCollection::Clear() {
  if (items_.empty()) return;
  UpdateScope update(*this);
  while (!items_.empty()) delete items_.back();
}

TCollectionItem* TCollection::FindItemID(int ID) const {
  auto it = std::find_if(items_.begin(), items_.end(), [ID](const TCollectionItem* item) { return item->id_ == ID; });
  return it == items_.end() ? nullptr : *it;
}

void TCollection::BeginUpdate() { ++updateCount_; }

// Calls can be nested, and only the outermost one reports. It does so even if nothing changed; a
// surplus call is ignored.
void TCollection::EndUpdate() {
  if (updateCount_ == 0) return;
  --updateCount_;
  Changed();
}

void TCollection::Assign(const TPersistent* Source) {
  const auto* source = dynamic_cast<const TCollection*>(Source);
  // Also reached for a null source, which the base class then handles.
  if (source == nullptr) {
    TPersistent::Assign(Source);
    return;
  }
  // Clear would delete the items about to be copied.
  if (source == this) return;
  UpdateScope update(*this);
  Clear();
  // New items come from this collection's own factory, and each copies its contents from the
  // matching source item.
  for (const TCollectionItem* item : source->items_) Add()->Assign(item);
}

void TCollection::Update(TCollectionItem* /*Item*/) {}

void TCollection::Changed() {
  if (updateCount_ == 0) Update(nullptr);
}

void TCollection::InsertItem(TCollectionItem* Item) {
  items_.push_back(Item);
  Item->collection_ = this;
  // Ids count up and are not reused after a removal, so an id still identifies its item when
  // indexes shift. An item that changes collection gets a new one.
  Item->id_ = nextId_++;
  Changed();
}

// Only unlinks the item. Deleting it is left to the caller, which may be the item's own
// destructor.
void TCollection::RemoveItem(TCollectionItem* Item) {
  std::erase(items_, Item);
  Item->collection_ = nullptr;
  Changed();
}

}  // namespace rtl
