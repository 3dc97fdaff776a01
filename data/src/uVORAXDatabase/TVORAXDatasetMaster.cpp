// The dataset's side of the master/detail link: its master, the names that join them, and the
// master's list of details.
#include <algorithm>
#include <string>

#include "uVORAXConsts.h"
#include "uVORAXDatabase/TVORAXDataset.h"
#include "uVORAXDatabase/VORAXErrors.h"

namespace vorax {

void TVORAXDataset::CheckLinkChange(const char* Caller) const {
  if (GetActive())
    RaiseVORAXErrorFmt(VORAX_ERR_DATASET_OPEN, VORAXMessage(VORAX_ERR_DATASET_OPEN), Name(), Caller, Name());
}

void TVORAXDataset::LinkChanged() {
  if (ComponentState().Contains(rtl::csLoading)) return;
  DestroyCache();
  DestroyStatement();
  prepareState_ = psUnprepared;
}

void TVORAXDataset::SetMasterSource(TVORAXDataset* Value) {
  CheckLinkChange("TVORAXDataset.SetMasterSource>1");
  if (Value == masterSource_) return;
  // A dataset cannot follow itself, nor a master that follows it: each move would refresh
  // the chain without end.
  for (const TVORAXDataset* master = Value; master != nullptr; master = master->masterSource_) {
    if (master == this)
      RaiseVORAXErrorFmt(VORAX_ERR_INVALID_MASTER, VORAXMessage(VORAX_ERR_INVALID_MASTER), Name(),
                         "TVORAXDataset.SetMasterSource>2", Name());
  }
  if (masterSource_ != nullptr) masterSource_->RemoveDetail(this);
  masterSource_ = Value;
  if (masterSource_ != nullptr) masterSource_->AddDetail(this);
  LinkChanged();
}

void TVORAXDataset::SetMasterField(const std::string& Value) {
  CheckLinkChange("TVORAXDataset.SetMasterField>1");
  if (Value == masterField_) return;
  masterField_ = Value;
  LinkChanged();
}

void TVORAXDataset::SetDetailField(const std::string& Value) {
  CheckLinkChange("TVORAXDataset.SetDetailField>1");
  if (Value == detailField_) return;
  detailField_ = Value;
  LinkChanged();
}

void TVORAXDataset::AddDetail(TVORAXDataset* Detail) { details_.push_back(Detail); }

void TVORAXDataset::RemoveDetail(TVORAXDataset* Detail) {
  const auto found = std::find(details_.begin(), details_.end(), Detail);
  if (found != details_.end()) details_.erase(found);
}

}  // namespace vorax
