// TCollection and TCollectionItem: an owned, ordered list of persistent items (grid columns)
// that reports every change through one virtual Update.
#pragma once

#include <functional>
#include <vector>

#include "rtl/Persistent.h"

namespace rtl {

class TCollection;

class TCollectionItem : public TPersistent {
 public:
  // Joins Collection (when given) at its end. Items made through TCollection::Add are reported
  // once complete; one constructed directly is reported from here, before its own constructor ran.
  explicit TCollectionItem(TCollection* Collection);
  ~TCollectionItem() override;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override;

  TCollection* Collection() const { return collection_; }
  // Moves the item into another collection (its end), or out of any with null.
  void SetCollection(TCollection* Value);
  // Unique within the collection for the item's life, in creation order.
  int ID() const { return id_; }
  int Index() const;
  // Moves the item to position Value; EListError when Value is outside the collection.
  void SetIndex(int Value);
  TPersistent* GetOwner() const override;

 protected:
  // Reports a change of this item, or of all items when AllItems, unless the collection is
  // inside BeginUpdate.
  void Changed(bool AllItems);

 private:
  friend class TCollection;
  TCollection* collection_ = nullptr;
  int id_ = 0;
};

class TCollection : public TPersistent {
 public:
  using ItemFactory = std::function<TCollectionItem*(TCollection& Collection)>;
  template <typename Item>
  static ItemFactory ItemsOf() {
    return [](TCollection& collection) -> TCollectionItem* { return new Item(&collection); };
  }

  explicit TCollection(ItemFactory MakeItem);
  ~TCollection() override;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override;

  int Count() const { return static_cast<int>(items_.size()); }
  // EListError when Index is outside the collection.
  TCollectionItem* Items(int Index) const;
  TCollectionItem* Add();
  TCollectionItem* Insert(int Index);
  void Delete(int Index);
  void Clear();
  TCollectionItem* FindItemID(int ID) const;

  // Updates nest; changes inside them are reported once, as a change of all items, when the
  // outermost EndUpdate is reached.
  void BeginUpdate();
  void EndUpdate();
  int UpdateCount() const { return updateCount_; }

  // Empties the collection and adds an assigned copy of every item of a source collection.
  void Assign(const TPersistent* Source) override;

 protected:
  // Item changed, or every item when Item is null (adding, removing, moving, EndUpdate).
  virtual void Update(TCollectionItem* Item);
  void Changed();

 private:
  friend class TCollectionItem;
  void InsertItem(TCollectionItem* Item);
  void RemoveItem(TCollectionItem* Item);

  ItemFactory makeItem_;
  std::vector<TCollectionItem*> items_;
  int updateCount_ = 0;
  int nextId_ = 0;
};

}  // namespace rtl
