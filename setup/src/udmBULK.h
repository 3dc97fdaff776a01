// TdmBULK: the data module of one bulk insert. Its connection is a second login to the
// database being updated, so that the server's bulk load runs beside the main connection.
#pragma once

#include "uVORAXDatabase/TVORAXDatabase.h"
#include "uVORAXDatabase/TVORAXQuery.h"
#include "vcl/DataModule.h"

namespace vorax::setup {

class TdmBULK : public vcl::TDataModule {
 public:
  explicit TdmBULK(rtl::TComponent* AOwner) : TDataModule(AOwner) {}

  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override;

  // OnCreate: takes the alias, the login lines and the current catalog of dmMain's dbMain and
  // opens dbBULK. A failure goes to the class library, which shows it; dbBULK stays closed.
  void DataModuleCreate(rtl::TObject* Sender);

  TVORAXDatabase* dbBULK = nullptr;
  TVORAXQuery* qyBULK = nullptr;
};

// The bulk-insert data module of the moment; null between bulk inserts.
extern TdmBULK* dmBULK;

}  // namespace vorax::setup
