// TdmMain: the main data module, with the connection to the database server and the query that
// runs the update's statements. Its settings come from its form resource.
#pragma once

#include "uVORAXDatabase/TVORAXDatabase.h"
#include "uVORAXDatabase/TVORAXQuery.h"
#include "vcl/DataModule.h"

namespace vorax::setup {

class TdmMain : public vcl::TDataModule {
 public:
  explicit TdmMain(rtl::TComponent* AOwner) : TDataModule(AOwner) {}

  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override;

  TVORAXDatabase* dbMain = nullptr;
  TVORAXQuery* qySQL = nullptr;
};

// Created at start-up, before the main window, and kept until the program ends.
extern TdmMain* dmMain;

}  // namespace vorax::setup
