// Opening, closing and moving over the rows: the dataset executes its prepared statement, keeps
// its row cache on the current row, and tells its controls and its open details about every
// move.
#include <string>

#include "rtl/Cp1250.h"
#include "uVORAXConsts.h"
#include "uVORAXDatabase/ErrorLog.h"
#include "uVORAXDatabase/TVORAXCache.h"
#include "uVORAXDatabase/TVORAXDataControl.h"
#include "uVORAXDatabase/TVORAXDataset.h"
#include "uVORAXDatabase/VORAXErrors.h"

namespace vorax {

void TVORAXDataset::CheckOpen(const char* Caller) {
  if (dataMode_ != dsInactive) return;
  if (!AutoOpen)
    RaiseVORAXErrorFmt(VORAX_ERR_DATASET_CLOSED, VORAXMessage(VORAX_ERR_DATASET_CLOSED), Name(), Caller, Name());
  Open();
}

void TVORAXDataset::Open() {
  DoBeforeOpen();
  InternalOpen();
  DoAfterOpen();
}

void TVORAXDataset::InternalOpen() {
  if (dataMode_ != dsInactive) Close();
  if (prepareState_ < psPrepared || sqlModified_) Prepare();
  // Only a SELECT gets a row cache; any other statement runs through Execute, not Open.
  if (cache_ == nullptr)
    RaiseVORAXErrorFmt(VORAX_ERR_NOT_SEARCHABLE, VORAXMessage(VORAX_ERR_NOT_SEARCHABLE), Name(),
                       "TVORAXDataset.InternalOpen>0", Name());
  // The master's buffers may be new since the last open (its cache rebuilt): bound afresh.
  if (masterSource_ != nullptr) cache_->BindMasterSource();
  const ResultCode executed = VORAXExecute(&currentStatement_);
  if (executed == VORAX_NEED_DATA && masterSource_ != nullptr) ReportMissingMasterValue();
  CheckVORAXResult(htStatement, &currentStatement_, executed, "TVORAXDataset.InternalOpen>1", Name());
  try {
    CheckVORAXResult(htStatement, &currentStatement_, VORAXRowCount(&currentStatement_, &rowCount_),
                     "TVORAXDataset.InternalOpen>2", Name());
    prepareState_ = psExecuted;
    dataMode_ = dsBrowse;
    eof_ = false;
    bof_ = false;
    NotifySearchControls();
    NotifyControls(deDatasetOpened);
    NotifyFieldsChanged();
    InternalFirst();
  } catch (...) {
    // The executed cursor must not stay open behind a closed dataset: the next open would
    // find it in the way.
    VORAXCloseCursor(&currentStatement_, VORAX_CLOSE_KEEP);
    prepareState_ = psCacheCreated;
    dataMode_ = dsInactive;
    throw;
  }
  prepareState_ = psPositioned;
  DoStateChange();
}

void TVORAXDataset::ReportMissingMasterValue() {
  SQLPOINTER wanted = nullptr;
  VORAXParamData(&currentStatement_, &wanted);  // only tells which buffer lacks a value
  const TVORAXCache* masterCache = masterSource_->Cache();
  for (int i = 0; masterCache != nullptr && i < masterCache->ItemCount(); ++i) {
    const TVORAXCacheItem& item = masterCache->Items(i);
    if (item.Value() == wanted) {
      RaiseVORAXError(VORAX_ERR_MASTER_VALUE_MISSING,
                      rtl::W("A szükséges adat: ") + masterSource_->Name() + rtl::W(", mező: ") + item.FieldName(),
                      "TVORAXDataset.InternalOpen>-1", Name());
    }
  }
}

void TVORAXDataset::Close() {
  DoBeforeClose();
  InternalClose(VORAX_CLOSE_KEEP);
  NotifyControls(deDatasetClosed);
  bof_ = false;
  eof_ = true;
  DoAfterClose();
}

void TVORAXDataset::InternalClose(std::int16_t CloseMode) {
  if (dataMode_ == dsInactive) return;
  PostPending();
  try {
    CheckVORAXResult(htStatement, &currentStatement_, VORAXCloseCursor(&currentStatement_, CloseMode),
                     "TVORAXDataset.InternalClose>1", Name());
  } catch (const EVORAXError& e) {
    if (e.Message().find("[24000]") == std::string::npos) throw;
    WriteErrorLog(rtl::W("Figyelmeztetés"),
                  std::to_string(VORAX_ERR_INVALID_CURSOR_STATE) + " " + VORAXMessage(VORAX_ERR_INVALID_CURSOR_STATE) +
                      " /komponens: " + Name() + rtl::W(" hívó: TVORAXDataset.InternalClose/"));
  }
  prepareState_ = psCacheCreated;
  dataMode_ = dsInactive;
}

bool TVORAXDataset::SwitchToSelectStatement() {
  if (relocateStatement_ == SQL_NULL_HSTMT || currentStatement_ != relocateStatement_) return false;
  CheckVORAXResult(htStatement, &relocateStatement_, VORAXCloseCursor(&relocateStatement_, VORAX_CLOSE_KEEP),
                   "TVORAXDataset.CloseSearch>1", Name());
  currentStatement_ = selectStatement_;
  CheckVORAXResult(htStatement, &currentStatement_, VORAXCloseCursor(&currentStatement_, VORAX_CLOSE_KEEP),
                   "TVORAXDataset.CloseSearch>2", Name());
  CheckVORAXResult(htStatement, &currentStatement_, VORAXExecute(&currentStatement_), "TVORAXDataset.CloseSearch>3",
                   Name());
  CheckVORAXResult(htStatement, &currentStatement_, VORAXRowCount(&currentStatement_, &rowCount_),
                   "TVORAXDataset.CloseSearch>4", Name());
  return true;
}

void TVORAXDataset::CloseSearch() { SwitchToSelectStatement(); }

bool TVORAXDataset::InternalFirst() {
  CheckOpen("TVORAXDataset.InternalFirst>1");
  PostPending();
  // The window still holds the relocate statement's rows after a switch: it is always rebuilt
  // from the statement just executed.
  const bool switched = SwitchToSelectStatement();
  if (bof_ && !switched) {
    Resync();
    return false;
  }
  cache_->First();
  if (prepareState_ < psPositioned) prepareState_ = psPositioned;
  Resync();
  return true;
}

void TVORAXDataset::First() {
  DoBeforeScroll();
  if (InternalFirst()) DoAfterScroll();
}

void TVORAXDataset::Next() {
  DoBeforeScroll();
  CheckOpen("TVORAXDataset.Next>1");
  PostPending();
  if (cache_->Next()) {
    Resync();
    DoAfterScroll();
  } else {
    NotifyNavigators(deRecordMoved);
  }
}

void TVORAXDataset::Prior() {
  DoBeforeScroll();
  CheckOpen("TVORAXDataset.Prior>1");
  PostPending();
  if (cache_->Prior()) {
    Resync();
    DoAfterScroll();
  } else {
    NotifyNavigators(deRecordMoved);
  }
}

void TVORAXDataset::Last() {
  DoBeforeScroll();
  CheckOpen("TVORAXDataset.Last>1");
  PostPending();
  const bool switched = SwitchToSelectStatement();
  if (eof_ && !switched) return;
  cache_->Last();
  Resync();
  DoAfterScroll();
}

void TVORAXDataset::MoveBy(std::int32_t Distance) {
  if (Distance == 0) return;
  const bool saved = controlsEnabled_;
  controlsEnabled_ = false;
  try {
    for (std::int32_t i = 0; i < Distance; ++i) Next();
    for (std::int32_t i = 0; i > Distance; --i) Prior();
  } catch (...) {
    controlsEnabled_ = saved;
    throw;
  }
  controlsEnabled_ = saved;
  NotifyControls(deRecordMoved);
}

void TVORAXDataset::Resync() {
  NotifyControls(deRecordMoved);
  RefreshControls();
  RefreshDetails();
}

void TVORAXDataset::RefreshDetails() {
  for (std::size_t i = 0; i < details_.size(); ++i) {
    TVORAXDataset* detail = details_[i];
    if (detail->PrepareState() <= psCacheCreated) continue;
    detail->InternalClose(VORAX_CLOSE_KEEP);
    detail->InternalOpen();
    detail->DoAfterScroll();
  }
}

}  // namespace vorax
