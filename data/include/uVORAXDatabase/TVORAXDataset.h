// TVORAXDataset: the SQL dataset component, so far the part that its connection component
// works with: the attachment to a TVORAXDatabase, the two state values, and the library
// statements it creates on the connection and frees again.
#pragma once

#include <cstdint>

#include "VoraxOdbc.h"
#include "rtl/Component.h"
#include "rtl/Set.h"

namespace vorax {

class TVORAXDatabase;

// Which statements the dataset creates and which operations it allows.
enum TVORAXDatasetOption : std::uint8_t { dsoSearchable, dsoInsertable, dsoDeletable, dsoUpdatable };
using TVORAXDatasetOptions = rtl::TSet<TVORAXDatasetOption>;

// The ODBC cursor type of every statement; the ordinals are ODBC's values.
enum TVORAXCursorType : std::uint8_t { ctForwardOnly, ctKeysetDriven, ctDynamic, ctStatic };

class TVORAXDataset : public rtl::TComponent {
 public:
  explicit TVORAXDataset(rtl::TComponent* AOwner);
  // Frees its statements and leaves its connection's dataset list; never raises (a failed
  // release is in the error log).
  ~TVORAXDataset() override;

  TVORAXDatabase* Database() const { return database_; }
  // Leaves the old connection's list and joins the new one's; raises -70006 while active.
  void SetDatabase(TVORAXDatabase* Value);

  TVORAXDatasetOptions Options() const { return options_; }
  // Raises -70006 while active. Statements that exist stay as they were created.
  void SetOptions(TVORAXDatasetOptions Value);
  TVORAXCursorType CursorType() const { return cursorType_; }

  // 0 no statements, 1 created, 2 prepared, 3 fields, 4 cache, 5 executed, 6 positioned.
  std::uint8_t PrepareState() const { return prepareState_; }
  // 0 inactive, 1 browse, 2 edit, 3 insert.
  std::uint8_t DataMode() const { return dataMode_; }
  // PrepareState 5 or more.
  bool GetActive() const { return prepareState_ >= 5; }
  // Raises -70006 when active.
  void CheckInactive() const;

  SQLHSTMT CurrentStatement() const { return currentStatement_; }
  SQLHSTMT SelectStatement() const { return selectStatement_; }
  SQLHSTMT RelocateStatement() const { return relocateStatement_; }
  SQLHSTMT InsertStatement() const { return insertStatement_; }
  SQLHSTMT UpdateStatement() const { return updateStatement_; }
  SQLHSTMT DeleteStatement() const { return deleteStatement_; }

  // Creates on the connection the statements that Options ask for, each with CursorType,
  // freeing existing ones first; PrepareState 1. A dataset without Database raises -70019.
  void CreateStatement();
  // Frees every statement whose handle is set, the relocate statement's result unchecked;
  // PrepareState 0. Nothing when there are no statements.
  void DestroyStatement();

 private:
  friend class TVORAXDatabase;

  // The creations of CreateStatement, in their order.
  void CreateStatements();
  // Creates one statement and gives it the cursor type; checks with the two location texts.
  void CreateOne(SQLHSTMT& Statement, bool TwoWay, const char* CreateCaller, const char* CursorCaller);
  // Clears the handle, then frees it; Caller null leaves the result unchecked.
  void FreeOne(SQLHSTMT& Statement, const char* Caller);
  // DestroyStatement until every statement is gone, whatever fails.
  void ReleaseStatements() noexcept;

  TVORAXDatabase* database_ = nullptr;
  TVORAXDatasetOptions options_{dsoSearchable, dsoInsertable, dsoDeletable, dsoUpdatable};
  TVORAXCursorType cursorType_ = ctDynamic;
  std::uint8_t prepareState_ = 0;
  std::uint8_t dataMode_ = 0;
  SQLHSTMT currentStatement_ = SQL_NULL_HSTMT;
  SQLHSTMT selectStatement_ = SQL_NULL_HSTMT;
  SQLHSTMT relocateStatement_ = SQL_NULL_HSTMT;
  SQLHSTMT insertStatement_ = SQL_NULL_HSTMT;
  SQLHSTMT updateStatement_ = SQL_NULL_HSTMT;
  SQLHSTMT deleteStatement_ = SQL_NULL_HSTMT;
};

}  // namespace vorax
