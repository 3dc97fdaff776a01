// The dataset's registry of data-aware controls and the messages that tell them about changes
// of its rows, its fields and its search field. Data events are posted, so that the controls
// read the dataset's state once the operation is over; a field's change and the field and
// search-field messages are sent and handled before the operation goes on.
#include <algorithm>

#include "uVORAXConsts.h"
#include "uVORAXDatabase/TVORAXDataControl.h"
#include "uVORAXDatabase/TVORAXDataset.h"
#include "uVORAXDatabase/TVORAXField.h"
#include "uVORAXDatabase/VORAXErrors.h"

namespace vorax {
namespace {

// Codes 7 and 8 reach the controls even while they are disabled.
bool PassesDisabledControls(int Code) { return Code == 7 || Code == 8; }

}  // namespace

void TVORAXDataset::RegisterControl(TVORAXDataControl* Control) { dataControls_.push_back(Control); }

void TVORAXDataset::UnregisterControl(TVORAXDataControl* Control) {
  const auto found = std::find(dataControls_.begin(), dataControls_.end(), Control);
  if (found != dataControls_.end()) dataControls_.erase(found);
}

void TVORAXDataset::DataChanged(TVORAXField* Field) {
  if (Field == nullptr) return;
  if (dataMode_ == dsInactive) {
    if (!AutoOpen)
      RaiseVORAXErrorFmt(VORAX_ERR_DATASET_CLOSED, VORAXMessage(VORAX_ERR_DATASET_CLOSED), Name(),
                         "TVORAXDataset.DataChanged>1", Name());
    Open();
  }
  if (controlsEnabled_) {
    // The name is valid only while each control handles the message.
    const std::string name = Field->FieldName();
    for (std::size_t i = 0; i < dataControls_.size(); ++i) {
      win::SendMessage(dataControls_[i]->DataWindow(), WM_VORAX_DATAEVENT, deFieldChanged,
                       reinterpret_cast<win::LPARAM>(name.c_str()));
    }
  }
  if (OnDataChange) OnDataChange(this);
}

void TVORAXDataset::NotifyControls(int Code) {
  if (ComponentState().Contains(rtl::csDestroying)) return;
  if (!controlsEnabled_ && !PassesDisabledControls(Code)) return;
  for (std::size_t i = 0; i < dataControls_.size(); ++i) {
    win::PostMessage(dataControls_[i]->DataWindow(), WM_VORAX_DATAEVENT, static_cast<win::WPARAM>(Code), 0);
  }
}

void TVORAXDataset::NotifyNavigators(int Code) {
  if (ComponentState().Contains(rtl::csDestroying)) return;
  if (!controlsEnabled_ && !PassesDisabledControls(Code)) return;
  for (std::size_t i = 0; i < dataControls_.size(); ++i) {
    if (dataControls_[i]->DataControlKind() != TVORAXControlKind::Navigator) continue;
    win::PostMessage(dataControls_[i]->DataWindow(), WM_VORAX_DATAEVENT, static_cast<win::WPARAM>(Code), 0);
  }
}

void TVORAXDataset::RefreshControls() {
  if (ComponentState().Contains(rtl::csDestroying) || !controlsEnabled_) return;
  // Grids repaint when they handle the data event.
  for (std::size_t i = 0; i < dataControls_.size(); ++i) {
    if (dataControls_[i]->DataControlKind() != TVORAXControlKind::Grid) dataControls_[i]->RefreshControl();
  }
}

void TVORAXDataset::NotifySearchControls() {
  if (ComponentState().Contains(rtl::csDesigning)) return;
  for (std::size_t i = 0; i < dataControls_.size(); ++i) {
    const TVORAXControlKind kind = dataControls_[i]->DataControlKind();
    if (kind != TVORAXControlKind::SearchEdit && kind != TVORAXControlKind::IndexChange) continue;
    win::SendMessage(dataControls_[i]->DataWindow(), WM_VORAX_SEARCHFIELDCHANGED, 0, 0);
  }
}

void TVORAXDataset::NotifyFieldsChanged() {
  for (std::size_t i = 0; i < dataControls_.size(); ++i) {
    win::SendMessage(dataControls_[i]->DataWindow(), WM_VORAX_FIELDSCHANGED, 0, 0);
  }
}

void TVORAXDataset::NotifyDatasetDestroyed() noexcept {
  // From the last to the first: a receiver may unregister itself while it handles the message.
  while (!dataControls_.empty()) {
    TVORAXDataControl* control = dataControls_.back();
    try {
      win::SendMessage(control->DataWindow(), WM_VORAX_DATASETDESTROYED, 0, 0);
    } catch (...) {  // a destructor goes on whatever a receiver does
    }
    if (!dataControls_.empty() && dataControls_.back() == control) dataControls_.pop_back();
  }
}

}  // namespace vorax
