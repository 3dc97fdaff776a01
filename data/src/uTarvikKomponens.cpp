/*
 * A string list that announces its changes. Each changing method lets TStringList do the work
 * first and then hands an action code to DoChange, so listeners find the list already altered, and
 * a base call that throws skips the announcement.
 */
#include "uTarvikKomponens.h"

namespace vorax {

int TTarvikStringList::Add(std::string_view s) {
  const int index = TStringList::Add(s);
  DoChange(taAdd);
  return index;
}

void TTarvikStringList::AddStrings(const rtl::TStrings& strings) {
  TStringList::AddStrings(strings);
  DoChange(taAdd);
}

void TTarvikStringList::Clear() {
  TStringList::Clear();
  DoChange(taClear);
}

void TTarvikStringList::Delete(int index) {
  TStringList::Delete(index);
  DoChange(taDelete);
}

void TTarvikStringList::Exchange(int index1, int index2) {
  TStringList::Exchange(index1, index2);
  DoChange(taExchange);
}

void TTarvikStringList::Insert(int index, std::string_view s) {
  TStringList::Insert(index, s);
  DoChange(taInsert);
}

void TTarvikStringList::SetStrings(int Index, std::string_view Text) {
  TStringList::Put(Index, Text);
  DoChange(taPut);
}

void TTarvikStringList::DoChange(std::uint8_t Action) {
  // Changed gets the action code and runs before OnChange, which is told only which list changed
  // and may be unset.
  Changed(Action);
  if (OnChange) OnChange(this);
}

}  // namespace vorax
