// TVORAXSQL: the SQL text of a dataset. Every change of its lines, once made, drops what the
// dataset had prepared from the old text.
#pragma once

#include <cstdint>

#include "uTarvikKomponens.h"

namespace vorax {

class TVORAXDataset;

class TVORAXSQL : public TTarvikStringList {
 public:
  explicit TVORAXSQL(TVORAXDataset* Dataset) : dataset_(Dataset) {}
  TVORAXDataset* Dataset() const { return dataset_; }

 protected:
  // The dataset's SQLChanged, DestroyCache and DestroyFields, for the six kinds of change.
  void Changed(std::uint8_t Action) override;

 private:
  TVORAXDataset* dataset_;
};

}  // namespace vorax
