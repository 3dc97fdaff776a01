#include "uVORAXDatabase/TVORAXSQL.h"

#include "uVORAXDatabase/TVORAXDataset.h"

namespace vorax {

void TVORAXSQL::Changed(std::uint8_t Action) {
  // A list of no dataset (a text being put together for SetSQL) only holds lines.
  if (Action > taPut || dataset_ == nullptr) return;
  dataset_->SQLChanged();
  dataset_->DestroyCache();
  dataset_->DestroyFields();
}

}  // namespace vorax
