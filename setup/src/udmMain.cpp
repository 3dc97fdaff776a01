/*
 * Holds the pointer to the main data module and describes its class, pairing the names of its
 * connection and query with the members.
 */
#include "udmMain.h"

#include "rtl/ClassBuilder.h"

namespace vorax::setup {

TdmMain* dmMain = nullptr;

const rtl::TClassInfo& TdmMain::StaticClass() {
  using T = TdmMain;
  static const rtl::TClassInfo info =
      rtl::TClassBuilder<T, vcl::TDataModule>("TdmMain").Field("dbMain", &T::dbMain).Field("qySQL", &T::qySQL).Build();
  return info;
}

const rtl::TClassInfo& TdmMain::ClassType() const { return StaticClass(); }

}  // namespace vorax::setup
