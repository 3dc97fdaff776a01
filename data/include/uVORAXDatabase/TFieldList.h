// TFieldList: the field components of one dataset in field order. It holds references only: the
// fields are owned by the dataset's owner and freed by the dataset.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vorax {

class TVORAXField;

class TFieldList {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  // Raises rtl::EListError for an index outside the list.
  TVORAXField* Items(int Index) const;
  TVORAXField* First() const { return Items(0); }
  void Add(TVORAXField* Field) { items_.push_back(Field); }
  // Removes the first entry that is Field; false when there is none.
  bool Remove(TVORAXField* Field);
  int IndexOf(const TVORAXField* Field) const;

  // The first field whose FieldName equals, without case, the part of Name after its last ".";
  // null when there is none.
  TVORAXField* FindField(std::string Name) const;

 private:
  std::vector<TVORAXField*> items_;
};

}  // namespace vorax
