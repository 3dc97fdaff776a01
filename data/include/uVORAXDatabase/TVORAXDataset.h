// TVORAXDataset: the SQL dataset component. It holds its SQL text, creates and prepares the
// library statements its options ask for, builds its field components and its row cache, and
// keeps its two state values: PrepareState (how far it is prepared) and DataMode (inactive,
// browse, edit, insert).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "VoraxOdbc.h"
#include "uVORAXDatabase/ScriptBatches.h"
#include "uVORAXDatabase/ProcessSQL.h"
#include "rtl/Component.h"
#include "rtl/Set.h"
#include "rtl/TypeInfo.h"

namespace cipher {
class TCipherManager;
}

namespace vorax {

class TVORAXDatabase;
class TVORAXDataset;
class TVORAXField;
class TVORAXSQL;
class TVORAXCache;
class TFieldList;
class TVORAXDataControl;
class TVORAXGrid;

// Which statements the dataset creates and which operations it allows.
enum TVORAXDatasetOption : std::uint8_t { dsoSearchable, dsoInsertable, dsoDeletable, dsoUpdatable };
using TVORAXDatasetOptions = rtl::TSet<TVORAXDatasetOption>;

// The ODBC cursor type of every statement; the ordinals are ODBC's values.
enum TVORAXCursorType : std::uint8_t { ctForwardOnly, ctKeysetDriven, ctDynamic, ctStatic };

// The order of a searchable select statement.
enum TVORAXSearchDirection : std::uint8_t { sdAscending, sdDescending };

// How far the dataset is prepared; from psExecuted on it is active.
enum TVORAXPrepareState : std::uint8_t {
  psUnprepared = 0,
  psStatementsCreated = 1,
  psPrepared = 2,
  psFieldsCreated = 3,
  psCacheCreated = 4,
  psExecuted = 5,
  psPositioned = 6
};

// What the dataset does with its current row.
enum TVORAXDataMode : std::uint8_t { dsInactive = 0, dsBrowse = 1, dsEdit = 2, dsInsert = 3 };

// What the Value of Locate points to. Kinds 2 (small integer) and 6 (binary) have no name: they
// are refused, like every kind above lkGuidClass.
enum TVORAXLocateKind : int {
  lkText = 0,       // a zero-terminated text
  lkInteger = 1,    // a 32-bit integer
  lkSingle = 3,     // a 32-bit floating-point number
  lkDouble = 4,     // a 64-bit floating-point number
  lkDateTime = 5,   // an rtl::TDateTime
  lkGuid = 7,       // a TGUID record
  lkGuidClass = 8,  // a TGuidClass object
};

using TVORAXDatasetNotifyEvent = std::function<void(TVORAXDataset* Sender)>;

}  // namespace vorax

namespace rtl {
template <>
const TEnumInfo& EnumInfo<vorax::TVORAXDatasetOption>();
template <>
const TEnumInfo& EnumInfo<vorax::TVORAXCursorType>();
template <>
const TEnumInfo& EnumInfo<vorax::TVORAXSearchDirection>();
}  // namespace rtl

namespace vorax {

class TVORAXDataset : public rtl::TComponent {
 public:
  explicit TVORAXDataset(rtl::TComponent* AOwner);
  // Closes, frees statements, cache and fields and leaves its connection's dataset list; never
  // raises (a failure on the way is in the error log).
  ~TVORAXDataset() override;

  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override;

  // --- Properties ---------------------------------------------------------------------------

  TVORAXDatabase* Database() const { return database_; }
  // Leaves the old connection's list and joins the new one's; raises -70006 while active.
  void SetDatabase(TVORAXDatabase* Value);

  TVORAXDatasetOptions Options() const { return options_; }
  // Raises -70006 while active. Statements that exist stay as they were created.
  void SetOptions(TVORAXDatasetOptions Value);
  TVORAXCursorType CursorType() const { return cursorType_; }
  // Rebuilds the dataset to the level it had, with statements of the new cursor type.
  void SetCursorType(TVORAXCursorType Value);

  const std::string& SearchField() const { return searchField_; }
  // Reopens an active dataset, else drops its prepared statements; the search controls hear.
  void SetSearchField(const std::string& Value);
  TVORAXSearchDirection SearchDirection() const { return searchDirection_; }
  void SetSearchDirection(TVORAXSearchDirection Value);
  // Store the search field or direction alone, neither re-preparing nor telling the search
  // controls, for a caller that rebuilds and reopens the statements itself.
  void StoreSearchField(const std::string& Value) { searchField_ = Value; }
  void StoreSearchDirection(TVORAXSearchDirection Value) { searchDirection_ = Value; }
  const std::string& IniKomponens() const { return iniKomponens_; }
  void SetIniKomponens(const std::string& Value);
  bool Cached() const { return cached_; }
  void SetCached(bool Value) { cached_ = Value; }
  std::int32_t CacheSize() const { return cacheSize_; }
  // Values of 1 or less become 1; the next cache takes it.
  void SetCacheSize(std::int32_t Value);

  TVORAXSQL* SQL() const { return sql_.get(); }
  // Raises -70006 while active; otherwise the text becomes Value's lines.
  virtual void SetSQL(const TVORAXSQL* Value);

  // The master/detail link. Each setter raises -70006 while active; outside form loading a
  // new value frees cache and statements (psUnprepared).
  TVORAXDataset* MasterSource() const { return masterSource_; }
  void SetMasterSource(TVORAXDataset* Value);
  const std::string& MasterField() const { return masterField_; }
  void SetMasterField(const std::string& Value);
  const std::string& DetailField() const { return detailField_; }
  void SetDetailField(const std::string& Value);

  cipher::TCipherManager* CipherManager() const { return cipherManager_; }
  void SetCipherManager(cipher::TCipherManager* Value);

  std::string PrimaryKey;
  bool AutoEdit = false;
  bool AutoOpen = false;
  bool ReadOnly = false;
  bool LocateAfterInsert = true;

  std::int32_t RowCount() const { return rowCount_; }
  std::int32_t RowsAffected() const { return rowsAffected_; }

  // --- State --------------------------------------------------------------------------------

  TVORAXPrepareState PrepareState() const { return prepareState_; }
  // Sets the level alone, for a caller that rebuilds the statements itself and keeps the fields.
  void SetPrepareState(TVORAXPrepareState Value) { prepareState_ = Value; }
  TVORAXDataMode DataMode() const { return dataMode_; }
  bool GetActive() const { return prepareState_ >= psExecuted; }
  // Not active, or the row cache has no current row.
  bool IsEmpty() const;
  // Raises -70006 when active.
  void CheckInactive() const;
  // The text changed since the last preparation.
  bool SQLModified() const { return sqlModified_; }
  bool Eof() const { return eof_; }
  bool Bof() const { return bof_; }
  bool ControlsEnabled() const { return controlsEnabled_; }

  TFieldList* Fields() const { return fields_.get(); }
  TVORAXCache* Cache() const { return cache_.get(); }
  std::int16_t ColumnCount() const { return columnCount_; }
  // The field count of the descriptor-file section the fields were last read from.
  std::int32_t DescriptorFieldCount() const { return descriptorFieldCount_; }
  const std::vector<TVORAXDataset*>& Details() const { return details_; }
  void AddDetail(TVORAXDataset* Detail);
  void RemoveDetail(TVORAXDataset* Detail);

  // Parts of the analysed text and the generated statements.
  const std::string& SelectFrom() const { return parts_.SelectFrom; }
  const std::string& WhereClause() const { return parts_.WhereClause; }
  const std::string& GroupByClause() const { return parts_.GroupByClause; }
  const std::string& OrderByList() const { return parts_.OrderByList; }
  const std::string& Trailer() const { return parts_.Trailer; }
  const std::string& TableName() const { return parts_.TableName; }
  const std::string& InsertText() const { return parts_.InsertText; }
  const std::string& UpdateText() const { return parts_.UpdateText; }
  const std::string& DeleteText() const { return parts_.DeleteText; }
  bool HasIdentity() const { return parts_.HasIdentity; }
  // 1-based number of the identity column, -1 none.
  std::int32_t IdentityColumn() const { return parts_.IdentityColumn; }
  std::int32_t UpdateKeyParam() const { return parts_.UpdateKeyParam; }

  SQLHSTMT CurrentStatement() const { return currentStatement_; }
  SQLHSTMT SelectStatement() const { return selectStatement_; }
  SQLHSTMT RelocateStatement() const { return relocateStatement_; }
  SQLHSTMT InsertStatement() const { return insertStatement_; }
  SQLHSTMT UpdateStatement() const { return updateStatement_; }
  SQLHSTMT DeleteStatement() const { return deleteStatement_; }
  // The relocate statement was prepared (a searchable and insertable dataset), so its result
  // columns and key parameter can be bound.
  bool RelocatePrepared() const { return relocateStatement_ != SQL_NULL_HSTMT && options_.Contains(dsoSearchable); }

  // --- Events -------------------------------------------------------------------------------

  TVORAXDatasetNotifyEvent OnNewRecord, OnDeleteRecord, OnStateChange, OnDataChange;
  TVORAXDatasetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
  TVORAXDatasetNotifyEvent BeforeScroll, AfterScroll, BeforeEdit, AfterEdit;
  TVORAXDatasetNotifyEvent BeforeInsert, AfterInsert, BeforePost, AfterPost;
  TVORAXDatasetNotifyEvent BeforeCancel, AfterCancel, BeforeDelete, AfterDelete;

  // --- Text changes, cache ------------------------------------------------------------------

  // What a change of the text does to the statements (raises -70006 while active, the text
  // then marked as modified).
  void SQLChanged();
  // Fields when there are none, the master prepared, a new row cache; psCacheCreated.
  void CreateCache();
  // Frees the row cache, psFieldsCreated; nothing without a cache.
  void DestroyCache();

  // --- Field list ---------------------------------------------------------------------------

  // The field of that name (the part after the last "." counts), without case; null if none.
  TVORAXField* FindField(const std::string& Name) const;
  // FindField on an open dataset (opened first with AutoOpen); -70020 or -70013 otherwise.
  TVORAXField* FieldByName(const std::string& Name);
  // -70014 for an empty name, -70015 for one that a field already has.
  void CheckFieldName(const std::string& Name) const;
  void AddField(TVORAXField* Field);
  void RemoveField(TVORAXField* Field);
  // Frees every field; psStatementsCreated when it was above.
  void DestroyFields();
  // The fields of the prepared statement's result columns.
  virtual void CreateDefaultFields();
  // A field of the class that SQLType maps to, attached to this dataset; null for a type
  // that has no field class. -70016 and -70017 for the refused types.
  TVORAXField* CreateField(const char* ColumnName, std::int16_t SQLType, std::int16_t ColumnIndex,
                           std::int16_t DecimalDigits, std::int16_t Nullable, std::int32_t Size,
                           std::int32_t FieldIndex);
  // Base + the smallest number from 1 that names no component of Owner.
  static std::string UniqueComponentName(const rtl::TComponent* Owner, const std::string& Base);
  // The field components from the descriptor file, or the default fields without IniKomponens.
  void CreateFields();

  // --- Statements ---------------------------------------------------------------------------

  // Creates on the connection the statements that Options ask for, each with CursorType,
  // freeing existing ones first; psStatementsCreated. A dataset without Database raises -70019.
  void CreateStatement();
  // Frees every statement whose handle is set, the relocate statement's result unchecked;
  // psUnprepared. Nothing when there are no statements.
  void DestroyStatement();
  // The first line of the text, without leading blanks and upper-cased, begins with SELECT.
  virtual bool IsSelect() const;
  // -70006 on an open dataset, -70007 without text; then InternalPrepare.
  void Prepare();
  // Prepares every statement with its text; for a SELECT, fields and row cache follow.
  void InternalPrepare();
  // Splits the text into its parts and generates the statements of the other options.
  void ProcessSQL();
  // The SQL text's lines, as the text analysis reads them.
  std::vector<std::string> SQLLines() const;

  // --- Opening, closing, navigation ---------------------------------------------------------

  // BeforeOpen, InternalOpen, AfterOpen.
  void Open();
  // Closes an open dataset, prepares when needed, executes, reads the row count, tells the
  // controls and positions on the first row; psPositioned, browse mode.
  virtual void InternalOpen();
  // BeforeClose, InternalClose(1), code 4 to the controls, Bof False, Eof True, AfterClose;
  // all of it also on a closed dataset.
  void Close();
  // Closes the cursor with CloseMode (VORAX_CLOSE_KEEP or VORAX_CLOSE_RELEASE); psCacheCreated,
  // inactive. An invalid cursor state only goes to the error log.
  void InternalClose(std::int16_t CloseMode);
  void First();
  // The cache on the first row; false when Bof was already set and nothing was fetched.
  virtual bool InternalFirst();
  void Next();
  void Prior();
  void Last();
  // Next or Prior Distance times, the controls told once at the end.
  void MoveBy(std::int32_t Distance);
  // The controls, the repaint and the open details follow the current row.
  void Resync();
  void RefreshDetails();
  // Back from the relocate statement to the select statement, executed again.
  void CloseSearch();

  void Reopen();

  // --- Edit, insert, post, locate -----------------------------------------------------------

  // An open, non-empty dataset goes into edit mode; nothing in edit or insert mode.
  void Edit();
  // An open dataset goes into insert mode with a new row of the fields' defaults.
  void Insert();
  // Writes the pending row: UPDATE in edit mode, INSERT (and the new row found again with
  // LocateAfterInsert) in insert mode; then browse mode. A failed statement keeps the mode.
  void Post();
  // The cache's current row has the key kept in the cache's PKBuffer.
  bool PrimaryKeyEqual(std::int16_t KeyType);
  // Positions on the first row at or beyond Value in the search order; true when that row's
  // search field equals Value, read as Kind says.
  bool Locate(const void* Value, TVORAXLocateKind Kind);
  bool InternalLocate(const void* Value, TVORAXLocateKind Kind);

  // --- Controls -----------------------------------------------------------------------------

  // The registered data-aware controls, in registration order (not owned).
  const std::vector<TVORAXDataControl*>& DataControls() const { return dataControls_; }
  // Appends Control; a control registered twice hears every message twice.
  void RegisterControl(TVORAXDataControl* Control);
  // Removes the first entry of Control; nothing when it is not registered.
  void UnregisterControl(TVORAXDataControl* Control);
  // A field's value changed: the controls and OnDataChange hear of it.
  void DataChanged(TVORAXField* Field);
  // Posts WM_VORAX_DATAEVENT with Code to every control, or to the navigators only.
  void NotifyControls(int Code);
  void NotifyNavigators(int Code);
  // Repaints every control that is not a grid.
  void RefreshControls();
  void NotifyFieldsChanged();
  void NotifySearchControls();

 protected:
  void Loaded() override;
  void Notification(rtl::TComponent* AComponent, rtl::TOperation Operation) override;
  // Hands the field components owned by Root, so that forms store them inside the dataset.
  void GetChildren(const rtl::TGetChildProc& Proc, rtl::TComponent* Root) override;

  virtual void DoBeforeOpen();
  virtual void DoAfterOpen();
  virtual void DoBeforeClose();
  virtual void DoAfterClose();
  virtual void DoBeforeScroll();
  virtual void DoAfterScroll();
  virtual void DoBeforeEdit();
  virtual void DoAfterEdit();
  virtual void DoBeforeInsert();
  virtual void DoAfterInsert();
  virtual void DoBeforePost();
  virtual void DoAfterPost();
  virtual void DoBeforeCancel();
  virtual void DoAfterCancel();
  virtual void DoBeforeDelete();
  virtual void DoAfterDelete();
  virtual void DoStateChange();

  TVORAXPrepareState prepareState_ = psUnprepared;
  TVORAXDataMode dataMode_ = dsInactive;
  bool eof_ = true;
  bool bof_ = false;

 private:
  friend class TVORAXDatabase;
  friend class TVORAXCache;  // the window moves Bof and Eof
  friend class TVORAXGrid;   // a click moves the current row itself, with the scroll events

  // The construction of CreateField's classes, and the column data every field gets.
  template <typename Field>
  TVORAXField* MakeField(const char* ColumnName, std::int16_t DataType, std::int16_t SQLType, std::int16_t ColumnIndex,
                         std::int16_t DecimalDigits, std::int16_t Nullable, std::int32_t Size, std::int32_t FieldIndex);
  void InitField(TVORAXField* Field, const char* ColumnName, std::int16_t DataType, std::int16_t SQLType,
                 std::int16_t ColumnIndex, std::int16_t DecimalDigits, std::int16_t Nullable, std::int32_t Size);
  // The open check of navigation: an inactive dataset opens with AutoOpen, else -70020 at Caller.
  void CheckOpen(const char* Caller);
  // A move or a close posts the row being edited or inserted first.
  void PostPending();
  // Post's two statements.
  void PostInsert();
  void PostUpdate();
  // After a posted INSERT: the new row found again through the relocate statement.
  void RelocateInsertedRow();
  // Next until the kept key is the current row's, the controls silent meanwhile.
  bool ScanForInsertedRow(std::int16_t KeyType);
  // The window rebuilt from the row a VORAXLocate on the current statement returned.
  void FillFromLocated(ResultCode Located);
  // After an execution that wants a parameter value: -1 naming the master field whose value
  // buffer the driver asks for; nothing when none is the one.
  void ReportMissingMasterValue();
  // WM_VORAX_DATASETDESTROYED to every control, the last registered first, each then
  // unregistered.
  void NotifyDatasetDestroyed() noexcept;
  // CloseSearch; true when it went back from the relocate statement.
  bool SwitchToSelectStatement();
  // CreateDefaultFields' walk over the described columns.
  void DescribeColumns();
  // CreateFields' walk over the records of the descriptor-file section.
  void ReadDescriptorFields();
  // -70006 at Caller while active.
  void CheckLinkChange(const char* Caller) const;
  // What a changed link does outside form loading.
  void LinkChanged();
  // Frees the fields without touching PrepareState.
  void FreeFields() noexcept;
  // After a failed field build: no partial fields stay, and the next open prepares again.
  void AbandonFields() noexcept;

  // One statement prepared with the nine parts (absent ones null).
  void PrepareOne(SQLHSTMT& Statement, const char* SelectFromPart, const char* Where, const char* Equality,
                  const char* Search, const char* GroupBy, std::int16_t Direction, const char* OrderBy,
                  const char* TrailerPart, const char* Caller);
  void PrepareSearchStatements();
  void PrepareModifyStatements();

  // The creations of CreateStatement, in their order.
  void CreateStatements();
  // Creates one statement and gives it the cursor type; checks with the two location texts.
  void CreateOne(SQLHSTMT& Statement, bool TwoWay, const char* CreateCaller, const char* CursorCaller);
  // Clears the handle, then frees it; Caller null leaves the result unchecked.
  void FreeOne(SQLHSTMT& Statement, const char* Caller);
  // DestroyStatement until every statement is gone, whatever fails.
  void ReleaseStatements() noexcept;

  TVORAXDatabase* database_ = nullptr;
  SQLHSTMT currentStatement_ = SQL_NULL_HSTMT;
  SQLHSTMT selectStatement_ = SQL_NULL_HSTMT;
  SQLHSTMT relocateStatement_ = SQL_NULL_HSTMT;
  SQLHSTMT insertStatement_ = SQL_NULL_HSTMT;
  SQLHSTMT updateStatement_ = SQL_NULL_HSTMT;
  SQLHSTMT deleteStatement_ = SQL_NULL_HSTMT;
  std::int32_t rowCount_ = 0;
  std::int32_t rowsAffected_ = 0;
  TVORAXDatasetOptions options_{dsoSearchable, dsoInsertable, dsoDeletable, dsoUpdatable};
  TVORAXCursorType cursorType_ = ctDynamic;
  std::unique_ptr<TFieldList> fields_;
  std::unique_ptr<TVORAXSQL> sql_;
  std::string searchField_;
  std::int16_t columnCount_ = 0;
  bool cached_ = true;
  std::int32_t cacheSize_ = 20;
  TVORAXSearchDirection searchDirection_ = sdAscending;
  std::string iniKomponens_;
  std::int32_t descriptorFieldCount_ = 0;
  std::unique_ptr<TVORAXCache> cache_;
  bool controlsEnabled_ = true;
  TVORAXDataset* masterSource_ = nullptr;
  std::string masterField_, detailField_;
  std::vector<TVORAXDataset*> details_;
  std::vector<TVORAXDataControl*> dataControls_;
  bool sqlModified_ = true;
  cipher::TCipherManager* cipherManager_ = nullptr;
  // What ProcessSQL wrote; a failed run keeps what it wrote before the failure.
  TProcessedSQL parts_;

  // --- Direct and script execution ----------------------------------------------------------
 public:
  // Executes the current statement; RowCount and RowsAffected take its row count. A SELECT is
  // left open on its first row, without the open events and messages.
  void Execute();
  // Runs the SQL text batch by batch ("GO" lines) and puts the whole script back afterwards,
  // also when a batch fails; the first failure then reaches the caller.
  void ExecuteScript();
  // The batch-line test of the current ExecuteScript run.
  bool IsBatchLine(const std::string& Line);

 private:
  TBatchLineTest scriptLines_;
};

}  // namespace vorax
