// The statement handle: its attributes, bindings, the prepared batch and the results of
// its last execution with the cursor over the current one.
#pragma once

#include <sqlext.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "driver/odbc/Handle.h"
#include "driver/server/QueryDescription.h"
#include "driver/server/ResultSet.h"
#include "driver/sql/Batch.h"

namespace sqlserver {

class Connection;
class Database;
class PreparedBatch;

struct StatementAttributes {
  SQLULEN cursorType = SQL_CURSOR_FORWARD_ONLY;
  SQLULEN concurrency = SQL_CONCUR_READ_ONLY;
  SQLULEN cursorSensitivity = SQL_UNSPECIFIED;
  SQLULEN rowArraySize = 1;
  SQLULEN rowBindType = SQL_BIND_BY_COLUMN;
  SQLULEN* rowBindOffset = nullptr;
  SQLUSMALLINT* rowStatus = nullptr;
  SQLULEN* rowsFetched = nullptr;
  SQLULEN paramBindType = SQL_PARAM_BIND_BY_COLUMN;
  SQLULEN* paramBindOffset = nullptr;
  SQLUSMALLINT* paramStatus = nullptr;
  SQLULEN* paramsProcessed = nullptr;
  SQLULEN maxRows = 0;
  SQLULEN maxLength = 0;
  SQLULEN queryTimeout = 0;
  SQLULEN noScan = SQL_NOSCAN_OFF;
  SQLULEN retrieveData = SQL_RD_ON;
  SQLULEN keysetSize = 0;
};

struct ColumnBinding {
  SQLSMALLINT cType = SQL_C_CHAR;
  SQLPOINTER target = nullptr;
  SQLLEN bufferLength = 0;
  SQLLEN* indicator = nullptr;
};

struct ParameterBinding {
  SQLSMALLINT ioType = SQL_PARAM_INPUT;
  SQLSMALLINT cType = SQL_C_CHAR;
  SQLSMALLINT sqlType = SQL_VARCHAR;
  SQLULEN columnSize = 0;
  SQLSMALLINT decimalDigits = 0;
  SQLPOINTER value = nullptr;
  SQLLEN bufferLength = 0;
  SQLLEN* indicator = nullptr;
};

class Statement : public HandleBase {
 public:
  static constexpr HandleKind kKind = HandleKind::Statement;
  explicit Statement(Connection& connection);
  ~Statement();

  Connection& connection;
  StatementAttributes attributes;

  // Preparing and executing.
  void Prepare(const std::string& text);
  SQLRETURN Execute();
  SQLRETURN ExecDirect(const std::string& text);
  SQLRETURN ParamData(SQLPOINTER* value);
  void PutData(SQLPOINTER data, SQLLEN length);
  SQLRETURN MoreResults();
  void CloseCursor(bool complainWhenClosed);
  void CancelDataAtExecution() {
    needData_ = false;
    currentDataParameter_.reset();
  }
  void ShowResult(StatementResult result);  // catalog functions
  bool CursorOpen() const { return cursorOpen_; }
  // The number in the result of the rowset's first row; 0 when the cursor is on no row.
  SQLULEN RowNumber() const { return cursorOpen_ ? rowsetStart_ : 0; }

  // Parameters.
  void BindParameter(SQLUSMALLINT number, const ParameterBinding& binding);
  void ResetParameters() { parameters_.clear(); }
  SQLSMALLINT NumParams();
  ParameterDescription DescribeParam(SQLUSMALLINT number);

  // Result columns.
  SQLSMALLINT NumResultCols();
  const ColumnDescription& Column(SQLUSMALLINT number);
  void BindColumn(SQLUSMALLINT number, const ColumnBinding& binding);
  void Unbind() { columns_.clear(); }
  SQLLEN RowCount();

  // Fetching.
  SQLRETURN FetchScroll(SQLSMALLINT orientation, SQLLEN offset);
  SQLRETURN GetData(SQLUSMALLINT column, SQLSMALLINT cType, SQLPOINTER target, SQLLEN bufferLength, SQLLEN* indicator);

 private:
  const sql::Batch& Prepared() const;
  // The prepared batch, compiled again first when the session has changed its database.
  PreparedBatch& BatchOnCurrentDatabase();
  // Drops the prepared batch and its results, keeping its reader for the next batch.
  void DropBatch();
  void DropResults();
  void CompileCheck();
  const std::vector<ColumnDescription>& CurrentColumns();
  SQLRETURN Run();
  SQLRETURN ShowFirstResult();
  std::vector<Value> ParameterValues();
  std::optional<SQLUSMALLINT> NextParameterNeedingData(SQLUSMALLINT after) const;
  SQLRETURN FillRowset(std::size_t first, std::size_t count, bool warned);
  StatementResult& Current() { return results_.at(resultIndex_); }
  // The current result has row `position`, within the row limit of its execution.
  bool HasRow(std::size_t position);
  std::size_t ResultSize();

  // Declared before the batch and the results, whose statements it outlives.
  std::shared_ptr<Database> reader_;
  std::unique_ptr<PreparedBatch> batch_;
  std::optional<std::vector<ParameterDescription>> describedMarkers_;
  std::map<SQLUSMALLINT, ParameterBinding> parameters_;
  std::map<SQLUSMALLINT, ColumnBinding> columns_;

  std::vector<StatementResult> results_;
  std::size_t resultIndex_ = 0;
  bool executed_ = false;
  bool cursorOpen_ = false;
  // SQL_ATTR_MAX_ROWS at execution: the rows a result shows at most, 0 for all.
  SQLULEN rowLimit_ = 0;
  // The rowset: its first row (1-based; 0 before the first row), or after the last row.
  std::size_t rowsetStart_ = 0;
  bool afterEnd_ = false;
  // SQLGetData's progress through a character or binary value of the current row.
  SQLUSMALLINT getDataColumn_ = 0;
  std::size_t getDataOffset_ = 0;
  bool getDataDone_ = false;

  // Data at execution: the parameters still waiting, and what SQLPutData sent so far.
  bool needData_ = false;
  std::optional<SQLUSMALLINT> currentDataParameter_;
  std::map<SQLUSMALLINT, std::string> dataAtExecution_;
  std::map<SQLUSMALLINT, bool> dataAtExecutionNull_;
};

}  // namespace sqlserver
