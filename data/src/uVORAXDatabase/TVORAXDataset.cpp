#include "uVORAXDatabase/TVORAXDataset.h"

#include <cstdint>

#include "cipher/TCipherManager.h"
#include "rtl/ClassBuilder.h"
#include "uVORAXConsts.h"
#include "uVORAXDatabase/TFieldList.h"
#include "uVORAXDatabase/TVORAXCache.h"
#include "uVORAXDatabase/TVORAXDatabase.h"
#include "uVORAXDatabase/TVORAXField.h"
#include "uVORAXDatabase/TVORAXSQL.h"
#include "uVORAXDatabase/VORAXErrors.h"

namespace rtl {
template <>
const TEnumInfo& EnumInfo<vorax::TVORAXDatasetOption>() {
  static const TEnumInfo info("TVORAXDatasetOption",
                              {"dsoSearchable", "dsoInsertable", "dsoDeletable", "dsoUpdatable"});
  return info;
}
template <>
const TEnumInfo& EnumInfo<vorax::TVORAXCursorType>() {
  static const TEnumInfo info("TVORAXCursorType", {"ctForwardOnly", "ctKeysetDriven", "ctDynamic", "ctStatic"});
  return info;
}
template <>
const TEnumInfo& EnumInfo<vorax::TVORAXSearchDirection>() {
  static const TEnumInfo info("TVORAXSearchDirection", {"sdAscending", "sdDescending"});
  return info;
}
}  // namespace rtl

namespace vorax {
namespace {

constexpr std::int32_t kCursorTypeAttribute = SQL_ATTR_CURSOR_TYPE;  // 6

}  // namespace

const rtl::TClassInfo& TVORAXDataset::StaticClass() {
  static const rtl::TClassInfo info = rtl::TClassBuilder<TVORAXDataset, rtl::TComponent>("TVORAXDataset").Build();
  return info;
}

const rtl::TClassInfo& TVORAXDataset::ClassType() const { return StaticClass(); }

TVORAXDataset::TVORAXDataset(rtl::TComponent* AOwner)
    : TComponent(AOwner), fields_(std::make_unique<TFieldList>()), sql_(std::make_unique<TVORAXSQL>(this)) {
  SetCacheSize(20);
  parts_.IdentityColumn = -1;
}

TVORAXDataset::~TVORAXDataset() {
  Destroying();
  if (dataMode_ != dsInactive) {
    // A close that fails (a pending row that cannot be posted) must not stop the release.
    try {
      Close();
    } catch (...) {
      LogHandledException(Name(), "TVORAXDataset.Destroy");
    }
  }
  ReleaseStatements();
  cache_.reset();
  FreeFields();
  fields_.reset();
  NotifyDatasetDestroyed();
  // Details that outlive their master must not reach it.
  for (TVORAXDataset* detail : details_) detail->masterSource_ = nullptr;
  details_.clear();
  sql_.reset();
  if (masterSource_ != nullptr) masterSource_->RemoveDetail(this);
  if (database_ != nullptr) database_->UnregisterDataset(this);
}

void TVORAXDataset::ReleaseStatements() noexcept {
  // A failed DestroyStatement has already cleared the handle it could not free, so this ends
  // after at most one round per statement; each failure is in the error log.
  while (prepareState_ != psUnprepared) {
    try {
      DestroyStatement();
    } catch (...) {}
  }
}

bool TVORAXDataset::IsEmpty() const { return !GetActive() || cache_ == nullptr || !cache_->HasRow; }

void TVORAXDataset::CheckInactive() const {
  if (GetActive())
    RaiseVORAXErrorFmt(VORAX_ERR_DATASET_OPEN, VORAXMessage(VORAX_ERR_DATASET_OPEN), Name(),
                       "TVORAXDataset.CheckInactive>1", Name());
}

void TVORAXDataset::SetDatabase(TVORAXDatabase* Value) {
  CheckInactive();
  if (Value == database_) return;
  if (database_ != nullptr) database_->UnregisterDataset(this);
  database_ = Value;
  if (database_ != nullptr) database_->RegisterDataset(this);
}

void TVORAXDataset::SetOptions(TVORAXDatasetOptions Value) {
  CheckInactive();
  options_ = Value;
}

void TVORAXDataset::SetCursorType(TVORAXCursorType Value) {
  if (Value == cursorType_) return;
  const TVORAXPrepareState level = prepareState_;
  if (level >= psStatementsCreated) {
    if (dataMode_ != dsInactive) Close();
    DestroyCache();
    DestroyStatement();
  }
  cursorType_ = Value;
  switch (level) {
    case psStatementsCreated: CreateStatement(); break;
    case psPrepared: Prepare(); break;
    case psExecuted: Open(); break;
    case psPositioned:
      Open();
      First();
      break;
    default: break;  // the next open or execution prepares with the new cursor type
  }
}

void TVORAXDataset::SetSearchField(const std::string& Value) {
  if (Value == searchField_) return;
  searchField_ = Value;
  if (GetActive()) {
    Reopen();
  } else {
    SQLChanged();
  }
  NotifySearchControls();
}

void TVORAXDataset::SetSearchDirection(TVORAXSearchDirection Value) {
  if (Value == searchDirection_) return;
  searchDirection_ = Value;
  if (GetActive()) {
    Reopen();
  } else {
    SQLChanged();
  }
}

void TVORAXDataset::SetIniKomponens(const std::string& Value) {
  if (Value != iniKomponens_) iniKomponens_ = Value;
}

void TVORAXDataset::SetCacheSize(std::int32_t Value) { cacheSize_ = Value <= 1 ? 1 : Value; }

void TVORAXDataset::SetCipherManager(cipher::TCipherManager* Value) {
  if (Value == cipherManager_) return;
  if (cipherManager_ != nullptr) RemoveFreeNotification(cipherManager_);
  cipherManager_ = Value;
  // The manager may live in another module: its end must not leave the reference dangling.
  if (cipherManager_ != nullptr) FreeNotification(cipherManager_);
}

void TVORAXDataset::Notification(rtl::TComponent* AComponent, rtl::TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == rtl::opRemove && AComponent == cipherManager_) cipherManager_ = nullptr;
}

void TVORAXDataset::SetSQL(const TVORAXSQL* Value) {
  SQLChanged();
  if (Value == sql_.get()) return;
  if (Value == nullptr) {
    sql_->Clear();
  } else {
    sql_->Assign(*Value);
  }
}

void TVORAXDataset::SQLChanged() {
  if (GetActive()) {
    // The open dataset keeps its statements, but the next preparation must take the new text.
    sqlModified_ = true;
    CheckInactive();
  }
  if (prepareState_ >= psCacheCreated) {
    DestroyCache();
    DestroyStatement();
    CreateStatement();
    prepareState_ = psFieldsCreated;
    sqlModified_ = true;
  } else if (prepareState_ == psPrepared) {
    DestroyStatement();
    CreateStatement();
    sqlModified_ = true;
  }
}

void TVORAXDataset::CreateCache() {
  if (prepareState_ < psFieldsCreated && fields_->Count() == 0) {
    try {
      CreateFields();
    } catch (...) {
      AbandonFields();
      throw;
    }
  }
  if (masterSource_ != nullptr && (masterSource_->PrepareState() < psPrepared || masterSource_->SQLModified())) {
    masterSource_->Prepare();
  }
  cache_ = std::make_unique<TVORAXCache>(this, cacheSize_);
  prepareState_ = psCacheCreated;
}

void TVORAXDataset::DestroyCache() {
  if (cache_ == nullptr) return;
  cache_.reset();
  prepareState_ = psFieldsCreated;
}

void TVORAXDataset::GetChildren(const rtl::TGetChildProc& Proc, rtl::TComponent* Root) {
  for (int i = 0; i < fields_->Count(); ++i) {
    TVORAXField* field = fields_->Items(i);
    if (field->Owner() == Root) Proc(field);
  }
}

// Loading from a form never opens or prepares a dataset.
void TVORAXDataset::Loaded() { TComponent::Loaded(); }

void TVORAXDataset::DoBeforeOpen() {
  if (BeforeOpen) BeforeOpen(this);
}
void TVORAXDataset::DoAfterOpen() {
  if (AfterOpen && dataMode_ != dsInactive) AfterOpen(this);
}
void TVORAXDataset::DoBeforeClose() {
  if (BeforeClose) BeforeClose(this);
}
void TVORAXDataset::DoAfterClose() {
  if (AfterClose) AfterClose(this);
}
void TVORAXDataset::DoBeforeScroll() {
  if (BeforeScroll) BeforeScroll(this);
}
void TVORAXDataset::DoAfterScroll() {
  if (AfterScroll) AfterScroll(this);
}
void TVORAXDataset::DoBeforeEdit() {
  if (BeforeEdit) BeforeEdit(this);
}
void TVORAXDataset::DoAfterEdit() {
  if (AfterEdit) AfterEdit(this);
}
void TVORAXDataset::DoBeforeInsert() {
  if (BeforeInsert) BeforeInsert(this);
}
void TVORAXDataset::DoAfterInsert() {
  if (AfterInsert) AfterInsert(this);
}
void TVORAXDataset::DoBeforePost() {
  if (BeforePost) BeforePost(this);
}
void TVORAXDataset::DoAfterPost() {
  if (AfterPost) AfterPost(this);
}
void TVORAXDataset::DoBeforeCancel() {
  if (BeforeCancel) BeforeCancel(this);
}
void TVORAXDataset::DoAfterCancel() {
  if (AfterCancel) AfterCancel(this);
}
void TVORAXDataset::DoBeforeDelete() {
  if (BeforeDelete) BeforeDelete(this);
}
void TVORAXDataset::DoAfterDelete() {
  if (AfterDelete) AfterDelete(this);
}
void TVORAXDataset::DoStateChange() {
  if (OnStateChange) OnStateChange(this);
}

void TVORAXDataset::CreateOne(SQLHSTMT& Statement, bool TwoWay, const char* CreateCaller, const char* CursorCaller) {
  const ResultCode created = VORAXCreateStatement(&database_->ConnectionHandle(), &Statement, TwoWay ? 1 : 0);
  // A failed creation registers nothing; the variable must not name a handle to free later.
  if (created != VORAX_SUCCESS && created != VORAX_SUCCESS_WITH_INFO) Statement = SQL_NULL_HSTMT;
  CheckVORAXResult(htConnection, &database_->ConnectionHandle(), created, CreateCaller, Name());
  CheckVORAXResult(
      htStatement, &Statement,
      VORAXSetStatementParameters(&Statement, kCursorTypeAttribute,
                                  reinterpret_cast<SQLPOINTER>(static_cast<std::uintptr_t>(cursorType_)), 0),
      CursorCaller, Name());
}

void TVORAXDataset::CreateStatement() {
  if (database_ == nullptr) {
    RaiseVORAXErrorFmt(VORAX_ERR_NO_DATABASE, VORAXMessage(VORAX_ERR_NO_DATABASE), Name(),
                       "TVORAXDataset.CreateStatement>0", Name());
  }
  if (prepareState_ >= psStatementsCreated) DestroyStatement();
  try {
    CreateStatements();
  } catch (...) {
    // Frees what was created before the failure.
    prepareState_ = psStatementsCreated;
    ReleaseStatements();
    throw;
  }
  currentStatement_ = selectStatement_;
  prepareState_ = psStatementsCreated;
}

void TVORAXDataset::CreateStatements() {
  const bool searchable = options_.Contains(dsoSearchable);
  if (searchable) {
    CreateOne(selectStatement_, true, "TVORAXDataset.CreateStatement>1", "TVORAXDataset.CreateStatement>2");
  } else if (!options_.Empty()) {
    CreateOne(selectStatement_, false, "TVORAXDataset.CreateStatement>7", "TVORAXDataset.CreateStatement>8");
  } else {
    CreateOne(selectStatement_, false, "TVORAXDataset.CreateStatement>17", "TVORAXDataset.CreateStatement>18");
  }
  if (options_.Contains(dsoInsertable)) {
    CreateOne(relocateStatement_, true,
              searchable ? "TVORAXDataset.CreateStatement>3" : "TVORAXDataset.CreateStatement>9",
              searchable ? "TVORAXDataset.CreateStatement>4" : "TVORAXDataset.CreateStatement>10");
    CreateOne(insertStatement_, false,
              searchable ? "TVORAXDataset.CreateStatement>5" : "TVORAXDataset.CreateStatement>11",
              searchable ? "TVORAXDataset.CreateStatement>6" : "TVORAXDataset.CreateStatement>12");
  }
  if (options_.Contains(dsoDeletable)) {
    CreateOne(deleteStatement_, false, "TVORAXDataset.CreateStatement>13", "TVORAXDataset.CreateStatement>14");
  }
  if (options_.Contains(dsoUpdatable)) {
    CreateOne(updateStatement_, false, "TVORAXDataset.CreateStatement>15", "TVORAXDataset.CreateStatement>16");
  }
}

void TVORAXDataset::FreeOne(SQLHSTMT& Statement, const char* Caller) {
  if (Statement == SQL_NULL_HSTMT) return;
  SQLHSTMT handle = Statement;
  Statement = SQL_NULL_HSTMT;
  const ResultCode result = VORAXFreeStatement(handle);
  if (Caller != nullptr) CheckVORAXResult(htStatement, &handle, result, Caller, Name());
}

void TVORAXDataset::DestroyStatement() {
  if (prepareState_ == psUnprepared) return;
  const bool searchable = options_.Contains(dsoSearchable);
  FreeOne(selectStatement_, searchable ? "TVORAXDataset.DestroyStatement>1" : "TVORAXDataset.DestroyStatement>3");
  FreeOne(relocateStatement_, nullptr);
  FreeOne(insertStatement_, searchable ? "TVORAXDataset.DestroyStatement>2" : "TVORAXDataset.DestroyStatement>4");
  FreeOne(deleteStatement_, "TVORAXDataset.DestroyStatement>5");
  FreeOne(updateStatement_, "TVORAXDataset.DestroyStatement>5");
  currentStatement_ = SQL_NULL_HSTMT;
  prepareState_ = psUnprepared;
}

}  // namespace vorax
