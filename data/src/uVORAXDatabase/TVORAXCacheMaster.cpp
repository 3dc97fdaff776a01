// The detail's side of the master/detail link: the master's value buffer of MasterField is
// bound as the detail's parameter, so that each execution of the detail takes the value of
// the master's current row.
#include "uVORAXConsts.h"
#include "uVORAXDatabase/TVORAXCache.h"
#include "uVORAXDatabase/TVORAXDataset.h"
#include "uVORAXDatabase/TVORAXField.h"
#include "uVORAXDatabase/VORAXErrors.h"

namespace vorax {

std::int32_t TVORAXCache::BindMasterSource() {
  TVORAXDataset& detail = *dataset_;
  TVORAXDataset& master = *detail.MasterSource();
  const std::string& component = detail.Name();
  const TVORAXField* detailField = detail.FindField(detail.DetailField());
  if (detailField == nullptr) {
    RaiseFieldNotFound(component, detail.DetailField(), "TVORAXCache.BindMasterSource>1", component);
  }
  const TVORAXField* masterField = master.FindField(detail.MasterField());
  if (masterField == nullptr) {
    RaiseFieldNotFound(master.Name(), detail.MasterField(), "TVORAXCache.BindMasterSource>2", component);
  }
  if (detailField->DataType() != masterField->DataType() || detailField->Size() != masterField->Size()) {
    RaiseVORAXErrorFmt(VORAX_ERR_INCOMPATIBLE_LINK, VORAXMessage(VORAX_ERR_INCOMPATIBLE_LINK), component,
                       "TVORAXCache.BindMasterSource>3", component);
  }
  // Only a master query with a row cache has a buffer to bind.
  if (master.Cache() == nullptr) {
    RaiseVORAXErrorFmt(VORAX_ERR_INVALID_MASTER, VORAXMessage(VORAX_ERR_INVALID_MASTER), component,
                       "TVORAXCache.BindMasterSource>0", component);
  }
  const std::int32_t number = CountParams();
  TVORAXCacheItem& item = master.Cache()->Items(masterField->FieldIndex());
  const auto bind = [&](SQLHSTMT statement, const char* caller) {
    CheckVORAXResult(
        htStatement, &statement,
        VORAXBindParameter(&statement, static_cast<std::int16_t>(number), SQL_PARAM_INPUT, detailField->DataType(),
                           detailField->DataType(), static_cast<std::uint32_t>(detailField->Size()),
                           detailField->DecimalDigits(), item.Value(), detailField->Size(), &item.Indicator, 1),
        caller, component);
  };
  // The select statement rather than the current one: after a relocation the current one is
  // the relocate statement, bound below, and the select must not keep the old buffer.
  bind(detail.SelectStatement(), "TVORAXCache.BindMasterSource>4");
  if (detail.Options().Contains(dsoInsertable) && detail.RelocatePrepared()) {
    bind(detail.RelocateStatement(), "TVORAXCache.BindMasterSource>5");
  }
  return number + 1;
}

}  // namespace vorax
