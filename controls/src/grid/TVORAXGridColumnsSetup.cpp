#include <memory>

#include "Finally.h"
#include "controls/TVORAXGrid.h"
#include "controls/ufmVORAXGridSetup.h"
#include "vcl/Application.h"
#include "vcl/Dialogs.h"

namespace vorax {

void TVORAXGrid::ColumnsSetup() {
  // Freed on every way out, also when applying the result fails.
  const std::unique_ptr<TfmVORAXGridSetup> dialog(TfmVORAXGridSetup::Create(vcl::Application));
  setupDialog_ = dialog.get();
  detail::Finally(
      [&] {
        std::vector<std::unique_ptr<TColDesc>>& descs = dialog->ColDescs;
        for (int i = 0; i < columns_->Count(); ++i) {
          const TVORAXGridColumn& column = *columns_->GetColumn(i);
          descs.push_back(std::make_unique<TColDesc>(-1, column.DisplayLabel, column.Visible()));
        }
        if (dialog->ShowModal() != vcl::mrOk) return;
        BeginUpdate();
        detail::Finally(
            [&] {
              for (int i = 0; i < columns_->Count(); ++i) columns_->GetColumn(i)->SetVisible(descs[i]->Visible);
              // The record of the column at visible position K, and the column with it, move to K;
              // the records stay in step with the columns.
              for (int k = 0; k < static_cast<int>(descs.size()); ++k) {
                for (int i = 0; i < static_cast<int>(descs.size()); ++i) {
                  if (descs[i]->Index != k) continue;
                  columns_->GetColumn(i)->SetIndex(k);
                  std::unique_ptr<TColDesc> desc = std::move(descs[i]);
                  descs.erase(descs.begin() + i);
                  descs.insert(descs.begin() + k, std::move(desc));
                  break;
                }
              }
            },
            [&] { EndUpdate(); });
        RebuildColumns();
        if (AfterColumnsSetup) AfterColumnsSetup(this);
      },
      [&] { setupDialog_ = nullptr; });
}

}  // namespace vorax
