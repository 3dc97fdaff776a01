#include "uVORAXDatabase/TVORAXSQL.h"

#include "uVORAXDatabase/TVORAXDataset.h"

namespace vorax {

void TVORAXSQL::Changed(std::uint8_t Action) {
  if (Action > taPut) return;
  dataset_->SQLChanged();
  dataset_->DestroyCache();
  dataset_->DestroyFields();
}

}  // namespace vorax
