// Edit, Insert and Post: the row being changed lives in the value buffers of the row cache,
// which are bound as the parameters of the INSERT and UPDATE statements. A posted new row is
// found again through the relocate statement by its search value and its primary key.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "rtl/Cp1250.h"
#include "uVORAXConsts.h"
#include "uVORAXDatabase/ErrorLog.h"
#include "uVORAXDatabase/TFieldList.h"
#include "uVORAXDatabase/TGuidClass.h"
#include "uVORAXDatabase/TVORAXCache.h"
#include "uVORAXDatabase/TVORAXDataControl.h"
#include "uVORAXDatabase/TVORAXDataset.h"
#include "uVORAXDatabase/TVORAXField.h"
#include "uVORAXDatabase/VORAXErrors.h"

namespace vorax {

// Moves a dataset between dsBrowse, dsEdit and dsInsert and writes the pending row to the
// database. Edit and Insert check the options, ReadOnly and the open state before they change
// dataMode_. Post then runs the INSERT or UPDATE statement, and an error from executing it leaves
// the mode as it was, so the row can be corrected and posted again. After an insert the window can
// be refilled by a search on the new row's search value, followed by a forward scan that compares
// primary keys.
void TVORAXDataset::PostPending() {
  if (dataMode_ == dsEdit || dataMode_ == dsInsert) Post();
}

void TVORAXDataset::Edit() {
  if (!options_.Contains(dsoUpdatable))
    RaiseVORAXErrorFmt(VORAX_ERR_NOT_UPDATABLE, VORAXMessage(VORAX_ERR_NOT_UPDATABLE), Name(), "TVORAXDataset.Edit>1",
                       Name());
  if (ReadOnly)
    RaiseVORAXError(VORAX_ERR_NOT_PERMITTED, VORAXMessage(VORAX_ERR_NOT_PERMITTED), "TVORAXDataset.Edit>2", Name());
  if (dataMode_ == dsInactive) {
    if (!AutoOpen)
      RaiseVORAXErrorFmt(VORAX_ERR_DATASET_CLOSED, VORAXMessage(VORAX_ERR_DATASET_CLOSED), Name(),
                         "TVORAXDataset.Edit>3", Name());
    Open();
  }
  if (IsEmpty())
    RaiseVORAXError(VORAX_ERR_EMPTY_DATASET, VORAXMessage(VORAX_ERR_EMPTY_DATASET), "TVORAXDataset.Edit>4", Name());
  // With an edit or insert already under way the call ends silently: the handlers do not run again
  // and the key kept for the first edit is not replaced.
  if (dataMode_ != dsBrowse) return;
  DoBeforeEdit();
  // Kept before the mode changes, while the value buffers still hold the row as it was loaded.
  cache_->KeepEditKey();
  dataMode_ = dsEdit;
  DoStateChange();
  DoAfterEdit();
}

void TVORAXDataset::Insert() {
  if (!options_.Contains(dsoInsertable)) {
    RaiseVORAXErrorFmt(VORAX_ERR_NOT_INSERTABLE, VORAXMessage(VORAX_ERR_NOT_INSERTABLE), Name(),
                       "TVORAXDataset.Insert>1", Name());
  }
  if (ReadOnly)
    RaiseVORAXError(VORAX_ERR_NOT_PERMITTED, VORAXMessage(VORAX_ERR_NOT_PERMITTED), "TVORAXDataset.Insert>2", Name());
  if (dataMode_ == dsInactive) {
    if (!AutoOpen)
      RaiseVORAXErrorFmt(VORAX_ERR_DATASET_CLOSED, VORAXMessage(VORAX_ERR_DATASET_CLOSED), Name(),
                         "TVORAXDataset.Insert>3", Name());
    Open();
  }
  // A pending edit has to be posted before Insert, whereas a second Insert during dsInsert returns
  // at the next check and keeps the values entered so far.
  if (dataMode_ == dsEdit)
    RaiseVORAXErrorFmt(VORAX_ERR_ALREADY_EDITING, VORAXMessage(VORAX_ERR_ALREADY_EDITING), Name(),
                       "TVORAXDataset.Insert>4", Name());
  if (dataMode_ != dsBrowse) return;
  DoBeforeInsert();
  dataMode_ = dsInsert;
  try {
    cache_->InitInsertRow();
  } catch (...) {
    // The current row comes back, so that browsing shows what the window holds.
    dataMode_ = dsBrowse;
    cache_->LoadRow(cache_->CurrentRow);
    throw;
  }
  DoStateChange();
  DoAfterInsert();
  Resync();
}

void TVORAXDataset::Post() {
  if (dataMode_ != dsEdit && dataMode_ != dsInsert) {
    RaiseVORAXErrorFmt(VORAX_ERR_NOT_EDITING, VORAXMessage(VORAX_ERR_NOT_EDITING), Name() + " (Post)",
                       "TVORAXDataset.Post>1", Name());
  }
  DoBeforePost();
  // A focused edit control may hold input that the value buffers have not received yet, so it is
  // flushed before the statement reads them as parameters.
  for (std::size_t i = 0; i < dataControls_.size(); ++i) {
    TVORAXDataControl* control = dataControls_[i];
    if (control->DataControlKind() == TVORAXControlKind::Edit && control->Focused()) control->UpdateData();
  }
  if (dataMode_ == dsInsert) {
    PostInsert();
  } else {
    PostUpdate();
  }
  dataMode_ = dsBrowse;
  Resync();
  DoStateChange();
  DoAfterPost();
}

void TVORAXDataset::PostInsert() {
  CheckVORAXResult(htStatement, &insertStatement_, VORAXExecute(&insertStatement_), "TVORAXDataset.Post>2", Name());
  CheckVORAXResult(htStatement, &insertStatement_, VORAXRowCount(&insertStatement_, &rowsAffected_),
                   "TVORAXDataset.Post>3", Name());
  // The key and the search value are read from the buffers of the inserted row, so this has to run
  // before another row is loaded into them.
  if (LocateAfterInsert) RelocateInsertedRow();
  NotifyControls(deRecordPosted);
}

void TVORAXDataset::PostUpdate() {
  CheckVORAXResult(htStatement, &updateStatement_, VORAXExecute(&updateStatement_), "TVORAXDataset.Post>6", Name());
  CheckVORAXResult(htStatement, &updateStatement_, VORAXRowCount(&updateStatement_, &rowsAffected_),
                   "TVORAXDataset.Post>7", Name());
  // The row was deleted or its key changed meanwhile: nothing was saved, and the edit stays
  // pending.
  if (rowsAffected_ == 0)
    RaiseVORAXErrorFmt(VORAX_ERR_ROW_TO_UPDATE_GONE, VORAXMessage(VORAX_ERR_ROW_TO_UPDATE_GONE), Name(),
                       "TVORAXDataset.Post>8", Name());
  // Comes after the row count check, so a refused update leaves the window's copy of the row with
  // its old values.
  cache_->StoreRow(cache_->CurrentRow);
  NotifyControls(deFieldChanged);
}

// Shared by Locate and the search after an insert. Both point currentStatement_ at the statement
// that searched before they call, since the window is filled from there. With VORAX_NO_DATA the
// window stays empty at row 1 with eof_ set, which also ends ScanForInsertedRow at once.
void TVORAXDataset::FillFromLocated(ResultCode Located) {
  TVORAXCache& cache = *cache_;
  cache.ClearWindow();
  if (Located == VORAX_NO_DATA) {
    cache.CurrentRow = 1;
    cache.HasRow = false;
    eof_ = true;
  } else {
    cache.HasRow = true;
    eof_ = false;
    cache.FillCache(1);
  }
}

// Walks forward from the located row, because rows can share a search value and the first one need
// not be the new one. The key is compared again at the end, as the loop also stops when the rows
// run out. controlsEnabled_ gets its earlier value back on both ways out, even if that was false.
bool TVORAXDataset::ScanForInsertedRow(std::int16_t KeyType) {
  const bool saved = controlsEnabled_;
  controlsEnabled_ = false;
  try {
    while (!PrimaryKeyEqual(KeyType) && !eof_) Next();
  } catch (...) {
    controlsEnabled_ = saved;
    throw;
  }
  controlsEnabled_ = saved;
  return PrimaryKeyEqual(KeyType);
}

void TVORAXDataset::RelocateInsertedRow() {
  // Finding the row needs its key and the search order it lies in; without them the window
  // stays as it was, as without LocateAfterInsert.
  if (cache_->PKIndex() < 0 || !RelocatePrepared() || searchField_.empty()) return;
  const TVORAXCacheItem& key = cache_->Items(cache_->PKIndex());
  const std::int16_t keyType = key.BufferType();
  // With room for 36 bytes an indicator of 40 becomes 36, and one of -5 becomes -1. A length of 0
  // or -1 copies nothing and leaves the key buffer zeroed.
  const std::int32_t keyLength = std::clamp(key.Indicator, -1, key.ValueRoom());
  // The extra byte keeps a zero behind a key as long as the column, which PrimaryKeyEqual needs to
  // read a text key as a C string.
  std::memset(cache_->PKBuffer(), 0, static_cast<std::size_t>(key.ColumnSize() + 1));
  if (keyLength > 0) std::memcpy(cache_->PKBuffer(), key.Value(), static_cast<std::size_t>(keyLength));
  cache_->PKLength = keyLength;

  const TVORAXField* searchField = FieldByName(searchField_);
  const TVORAXCacheItem* search = &cache_->Items(searchField->FieldIndex());
  ResultCode located = VORAXLocate(&relocateStatement_, search->Value(), search->Indicator);
  CheckVORAXResult(htStatement, &relocateStatement_, located, "TVORAXDataset.Post>4", Name());
  currentStatement_ = relocateStatement_;
  FillFromLocated(located);
  // The scan calls Next, and a move posts a pending row first; still in dsInsert, it would insert
  // the same row again.
  dataMode_ = dsBrowse;
  if (!ScanForInsertedRow(keyType)) {
    // Key and search value are copied out before Reopen, so the second search does not depend on
    // what reopening does to the cache buffers.
    const std::vector<std::uint8_t> keptKey(cache_->PKBuffer(), cache_->PKBuffer() + key.ColumnSize() + 1);
    const std::int32_t keptKeyLength = cache_->PKLength;
    const std::int32_t searchLength = std::clamp(search->Indicator, -1, search->ValueRoom());
    const std::vector<std::uint8_t> keptSearch(search->Value(), search->Value() + search->BufferSize());
    Reopen();
    std::memcpy(cache_->PKBuffer(), keptKey.data(), keptKey.size());
    cache_->PKLength = keptKeyLength;
    located = VORAXLocate(&relocateStatement_, keptSearch.data(), searchLength);
    CheckVORAXResult(htStatement, &relocateStatement_, located, "TVORAXDataset.Post>5", Name());
    currentStatement_ = relocateStatement_;
    FillFromLocated(located);
    if (!ScanForInsertedRow(keyType)) {
      // A second miss is logged and not raised, because the INSERT has already been executed and
      // Post still has to return to browsing.
      WriteErrorLog("Primary", rtl::W("Másodszor sem találta a beillesztett adatot: ") + Name());
    }
  }
  bof_ = false;
  eof_ = false;
}

// Compares the current row's key field with the bytes in PKBuffer, read according to KeyType.
// Without a current row the answer is false, so a scan over an empty window ends through eof_.
bool TVORAXDataset::PrimaryKeyEqual(std::int16_t KeyType) {
  if (cache_ == nullptr || !cache_->HasRow) return false;
  TVORAXField& key = *fields_->Items(cache_->PKIndex());
  const std::uint8_t* kept = cache_->PKBuffer();
  switch (KeyType) {
    case -11: {
      TGUID guid;
      static_assert(sizeof guid == 16);
      std::memcpy(&guid, kept, sizeof guid);
      return key.GetAsGuid() == guid;
    }
    case 1: {
      std::string text(reinterpret_cast<const char*>(kept));
      // The text ends at the first zero or at PKLength, whichever comes first; a PKLength of -1
      // counts as 0 and gives an empty text.
      text.resize(std::min(text.size(), static_cast<std::size_t>(std::max(cache_->PKLength, 0))));
      return key.GetAsString() == text;
    }
    case 4: {
      // An integer key is as good a key as a text: its 4 bytes are compared as the integer.
      std::int32_t value = 0;
      std::memcpy(&value, kept, sizeof value);
      return key.GetAsInteger() == value;
    }
    default:
      RaiseVORAXErrorFmt(VORAX_ERR_UNSUPPORTED_DATA_TYPE, VORAXMessage(VORAX_ERR_UNSUPPORTED_DATA_TYPE),
                         std::to_string(KeyType) + "/PrimaryKeyEqual", "TVORAXDataset.PrimaryKeyEqual>1", Name());
  }
}

}  // namespace vorax
