#include "ItemStrings.h"

namespace vcl::detail {

int ItemStrings::Add(std::string_view s) {
  const int count = Count();
  const int index = TStringList::Add(s);
  // A sorted list that ignores a duplicate adds nothing.
  if (Count() > count) view_.Insert(index, Get(index));
  return index;
}

void ItemStrings::Clear() {
  TStringList::Clear();
  view_.Clear();
}

void ItemStrings::Delete(int index) {
  TStringList::Delete(index);
  view_.Remove(index);
}

void ItemStrings::Exchange(int index1, int index2) {
  TStringList::Exchange(index1, index2);
  view_.Rename(index1, Get(index1));
  view_.Rename(index2, Get(index2));
}

void ItemStrings::Insert(int index, std::string_view s) {
  TStringList::Insert(index, s);
  view_.Insert(index, Get(index));
}

void ItemStrings::Put(int index, std::string_view s) {
  TStringList::Put(index, s);
  view_.Rename(index, Get(index));
}

void ItemStrings::SetSortedAndShow(bool Value) {
  SetSorted(Value);
  view_.Clear();
  for (int i = 0; i < Count(); ++i) view_.Insert(i, Get(i));
}

}  // namespace vcl::detail
