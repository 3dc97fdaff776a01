// Direct execution of the dataset's statement, scripts run batch by batch, and the rebuilding
// reopen that keeps the fields.
#include <exception>
#include <string>
#include <vector>

#include "uVORAXDatabase/ScriptBatches.h"
#include "uVORAXDatabase/TVORAXCache.h"
#include "uVORAXDatabase/TVORAXDataset.h"
#include "uVORAXDatabase/TVORAXSQL.h"
#include "uVORAXDatabase/VORAXErrors.h"

namespace vorax {
namespace {

// Runs step; its failure is kept when it is the first of the run, so that the caller hears of
// the failure that started the trouble and not of one that followed from it.
template <typename Step>
void KeepFirstFailure(std::exception_ptr& failure, const Step& step) {
  try {
    step();
  } catch (...) {
    if (!failure) failure = std::current_exception();
  }
}

}  // namespace

void TVORAXDataset::Execute() {
  if (dataMode_ != dsInactive) Close();
  if (prepareState_ < psPrepared || sqlModified_) Prepare();
  // As in InternalOpen: the master's cache may have been built again since the last binding.
  if (masterSource_ != nullptr && cache_ != nullptr) cache_->BindMasterSource();
  CheckVORAXResult(htStatement, &currentStatement_, VORAXExecute(&currentStatement_), "TVORAXDataset.Execute>1",
                   Name());
  CheckVORAXResult(htStatement, &currentStatement_, VORAXRowCount(&currentStatement_, &rowCount_),
                   "TVORAXDataset.Execute>2", Name());
  rowsAffected_ = rowCount_;
  if (!IsSelect()) return;
  // Positioned like an open dataset, but without the open events and messages.
  prepareState_ = psExecuted;
  dataMode_ = dsBrowse;
  eof_ = false;
  bof_ = false;
  InternalFirst();
  prepareState_ = psPositioned;
  DoStateChange();
}

bool TVORAXDataset::IsBatchLine(const std::string& Line) { return scriptLines_.IsBatchLine(Line); }

void TVORAXDataset::ExecuteScript() {
  const std::vector<std::string> script = SQLLines();
  if (!HasBatchSeparator(script)) {
    Execute();
    return;
  }
  scriptLines_ = TBatchLineTest();
  const auto batches = CutScriptBatches(script, [this](const std::string& line) { return IsBatchLine(line); });

  std::exception_ptr failure;
  KeepFirstFailure(failure, [&] {
    for (const std::vector<std::string>& batch : batches) {
      // A SELECT batch stays open; the next text can only come in once it is closed.
      if (dataMode_ != dsInactive) Close();
      sql_->Clear();
      for (const std::string& line : batch) sql_->Add(line);
      if (sql_->Count() > 0) Execute();
    }
  });
  // The script comes back whatever failed: a line added to the text stays there even when the
  // dataset refuses the change that it reports.
  KeepFirstFailure(failure, [&] {
    if (dataMode_ != dsInactive) Close();
  });
  KeepFirstFailure(failure, [&] { sql_->Clear(); });
  for (const std::string& line : script) KeepFirstFailure(failure, [&] { sql_->Add(line); });
  if (failure) std::rethrow_exception(failure);
}

void TVORAXDataset::Reopen() {
  InternalClose(VORAX_CLOSE_RELEASE);
  DestroyCache();
  DestroyStatement();
  CreateStatement();
  prepareState_ = psFieldsCreated;  // the fields are used again
  InternalPrepare();
  InternalOpen();
}

}  // namespace vorax
