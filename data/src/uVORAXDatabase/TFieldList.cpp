#include "uVORAXDatabase/TFieldList.h"

#include <algorithm>

#include "rtl/Cp1250.h"
#include "rtl/Exceptions.h"
#include "uVORAXDatabase/TVORAXField.h"

namespace vorax {

TVORAXField* TFieldList::Items(int Index) const {
  if (Index < 0 || Index >= Count()) {
    throw rtl::EListError("List index out of bounds (" + std::to_string(Index) + ")");
  }
  return items_[static_cast<std::size_t>(Index)];
}

bool TFieldList::Remove(TVORAXField* Field) {
  const auto found = std::find(items_.begin(), items_.end(), Field);
  if (found == items_.end()) return false;
  items_.erase(found);
  return true;
}

int TFieldList::IndexOf(const TVORAXField* Field) const {
  const auto found = std::find(items_.begin(), items_.end(), Field);
  return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

TVORAXField* TFieldList::FindField(std::string Name) const {
  // A qualified name (dbo.DBVerzio.dbVer) is looked up by its column part.
  for (std::size_t dot = Name.find('.'); dot != std::string::npos; dot = Name.find('.')) Name.erase(0, dot + 1);
  const std::string wanted = rtl::AnsiUpperCase(Name);
  for (TVORAXField* field : items_) {
    if (rtl::AnsiUpperCase(field->FieldName()) == wanted) return field;
  }
  return nullptr;
}

}  // namespace vorax
