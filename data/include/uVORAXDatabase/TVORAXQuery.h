// TVORAXQuery: the dataset that forms and data modules place; it publishes the dataset's
// properties and events.
#pragma once

#include "uVORAXDatabase/TVORAXDataset.h"

namespace vorax {

class TVORAXQuery : public TVORAXDataset {
 public:
  using TVORAXDataset::TVORAXDataset;

  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override;
};

// The unit's start-up: makes TVORAXIntegerField and TVORAXQuery known to form resources.
void InitializeVORAXDatabase();

}  // namespace vorax
