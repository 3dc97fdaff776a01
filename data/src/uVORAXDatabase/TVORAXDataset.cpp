#include "uVORAXDatabase/TVORAXDataset.h"

#include <cstdint>

#include "uVORAXConsts.h"
#include "uVORAXDatabase/TVORAXDatabase.h"
#include "uVORAXDatabase/VORAXErrors.h"

namespace vorax {
namespace {

constexpr std::int32_t kCursorTypeAttribute = SQL_ATTR_CURSOR_TYPE;  // 6

}  // namespace

TVORAXDataset::TVORAXDataset(rtl::TComponent* AOwner) : TComponent(AOwner) {}

TVORAXDataset::~TVORAXDataset() {
  ReleaseStatements();
  if (database_ != nullptr) database_->UnregisterDataset(this);
}

void TVORAXDataset::ReleaseStatements() noexcept {
  // A failed DestroyStatement has already cleared the handle it could not free, so this ends
  // after at most one round per statement; each failure is in the error log.
  while (prepareState_ != 0) {
    try {
      DestroyStatement();
    } catch (...) {
    }
  }
}

void TVORAXDataset::CheckInactive() const {
  if (GetActive()) RaiseVORAXErrorFmt(-70006, VORAXMessage(-70006), Name(), "TVORAXDataset.CheckInactive>1", Name());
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

void TVORAXDataset::CreateOne(SQLHSTMT& Statement, bool TwoWay, const char* CreateCaller, const char* CursorCaller) {
  const ResultCode created = VORAXCreateStatement(&database_->ConnectionHandle(), &Statement, TwoWay ? 1 : 0);
  // A failed creation registers nothing; the variable must not name a handle to free later.
  if (created != VORAX_SUCCESS && created != VORAX_SUCCESS_WITH_INFO) Statement = SQL_NULL_HSTMT;
  CheckVORAXResult(htConnection, &database_->ConnectionHandle(), created, CreateCaller, Name());
  CheckVORAXResult(htStatement, &Statement,
                   VORAXSetStatementParameters(&Statement, kCursorTypeAttribute,
                                               reinterpret_cast<SQLPOINTER>(static_cast<std::uintptr_t>(cursorType_)), 0),
                   CursorCaller, Name());
}

void TVORAXDataset::CreateStatement() {
  if (database_ == nullptr) {
    RaiseVORAXErrorFmt(-70019, VORAXMessage(-70019), Name(), "TVORAXDataset.CreateStatement>0", Name());
  }
  if (prepareState_ >= 1) DestroyStatement();
  try {
    CreateStatements();
  } catch (...) {
    // Frees what was created before the failure.
    prepareState_ = 1;
    ReleaseStatements();
    throw;
  }
  currentStatement_ = selectStatement_;
  prepareState_ = 1;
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
    CreateOne(relocateStatement_, true, searchable ? "TVORAXDataset.CreateStatement>3" : "TVORAXDataset.CreateStatement>9",
              searchable ? "TVORAXDataset.CreateStatement>4" : "TVORAXDataset.CreateStatement>10");
    CreateOne(insertStatement_, false, searchable ? "TVORAXDataset.CreateStatement>5" : "TVORAXDataset.CreateStatement>11",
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
  if (prepareState_ == 0) return;
  const bool searchable = options_.Contains(dsoSearchable);
  FreeOne(selectStatement_, searchable ? "TVORAXDataset.DestroyStatement>1" : "TVORAXDataset.DestroyStatement>3");
  FreeOne(relocateStatement_, nullptr);
  FreeOne(insertStatement_, searchable ? "TVORAXDataset.DestroyStatement>2" : "TVORAXDataset.DestroyStatement>4");
  FreeOne(deleteStatement_, "TVORAXDataset.DestroyStatement>5");
  FreeOne(updateStatement_, "TVORAXDataset.DestroyStatement>5");
  currentStatement_ = SQL_NULL_HSTMT;
  prepareState_ = 0;
}

}  // namespace vorax
