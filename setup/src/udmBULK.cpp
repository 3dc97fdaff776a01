/*
 * Opens a second database connection with the settings of the main one, once the module is
 * created. The main module must exist by then, with its alias and login lines already set.
 */
#include "udmBULK.h"

#include "rtl/ClassBuilder.h"
#include "udmMain.h"

namespace vorax::setup {

TdmBULK* dmBULK = nullptr;

const rtl::TClassInfo& TdmBULK::StaticClass() {
  using T = TdmBULK;
  static const rtl::TClassInfo info = rtl::TClassBuilder<T, vcl::TDataModule>("TdmBULK")
                                          .Field("dbBULK", &T::dbBULK)
                                          .Field("qyBULK", &T::qyBULK)
                                          .Method("DataModuleCreate", &T::DataModuleCreate)
                                          .Build();
  return info;
}

const rtl::TClassInfo& TdmBULK::ClassType() const { return StaticClass(); }

// Reads dmMain->dbMain without a null check. All settings are handed over before Open, because the
// login uses them.
void TdmBULK::DataModuleCreate(rtl::TObject*) {
  const TVORAXDatabase& main = *dmMain->dbMain;
  dbBULK->SetAliasName(main.AliasName());
  dbBULK->SetParams(main.Params());
  // The connection accepts the catalog before it opens and logs straight into it.
  dbBULK->SetCurrentCatalog(main.CurrentCatalog());
  dbBULK->Open();
}

}  // namespace vorax::setup
