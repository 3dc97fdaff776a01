// What the dataset tells others about changes of its data, fields and search field. Data-aware
// controls cannot register with a dataset yet: the dataset's own event is all there is to fire.
#include "uVORAXConsts.h"
#include "uVORAXDatabase/TVORAXDataset.h"
#include "uVORAXDatabase/VORAXErrors.h"

namespace vorax {

void TVORAXDataset::DataChanged(TVORAXField* Field) {
  if (Field == nullptr) return;
  if (dataMode_ == 0) {
    if (!AutoOpen) RaiseVORAXErrorFmt(-70020, VORAXMessage(-70020), Name(), "TVORAXDataset.DataChanged>1", Name());
    Open();
  }
  if (OnDataChange) OnDataChange(this);
}

// No control is registered to receive WM_VORAX_FIELDSCHANGED.
void TVORAXDataset::NotifyFieldsChanged() {}

// No search control is registered to receive WM_VORAX_SEARCHFIELDCHANGED.
void TVORAXDataset::NotifySearchControls() {}

}  // namespace vorax
