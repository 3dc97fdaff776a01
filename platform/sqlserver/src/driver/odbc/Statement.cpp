/*
 * Runs a prepared SQL batch for an ODBC statement handle and keeps its results for the application
 * to walk through. Prepare parses and compile-checks the text into batch_; Execute checks the
 * bindings and either goes on to Run or answers SQL_NEED_DATA until ParamData and PutData have
 * collected the missing values. Run hands the values to BatchExecutor and stores its results_,
 * which ShowFirstResult and MoreResults present one at a time through resultIndex_ and
 * cursorOpen_. An open cursor blocks Prepare and Execute, and results are dropped before the batch
 * whose compiled statements they may read from.
 */
#include "driver/odbc/Statement.h"

#include <algorithm>
#include <cstring>

#include "driver/server/BatchExecutor.h"
#include "driver/odbc/CConversion.h"
#include "driver/odbc/Connection.h"
#include "driver/server/Database.h"
#include "driver/server/PreparedBatch.h"
#include "driver/server/Session.h"
#include "driver/server/SqliteStatement.h"
#include "driver/sql/CreateTable.h"
#include "driver/sql/Rewrite.h"
#include "driver/sql/TableCommands.h"

namespace sqlserver {

namespace {

SqlError InvalidCursorState() { return DriverError("24000", "Invalid cursor state"); }
SqlError FunctionSequence() { return DriverError("HY010", "Function sequence error"); }

// True for SQL_DATA_AT_EXEC (-2) and for the form that carries an announced length,
// SQL_LEN_DATA_AT_EXEC(n) = -100 - n: 5000 bytes arrive as -5100. SQL_NULL_DATA (-1) and SQL_NTS
// (-3) match neither test.
bool IsDataAtExecution(SQLLEN indicator) {
  return indicator == SQL_DATA_AT_EXEC || indicator <= SQL_LEN_DATA_AT_EXEC_OFFSET;
}

// The offset counts bytes, whatever T is, and is read at each call, so the application can change
// it between executions without binding again. A null pointer stays null, since callers take null
// to mean "not bound".
template <typename T>
T* Offset(T* pointer, SQLULEN* offset) {
  if (pointer == nullptr || offset == nullptr) return pointer;
  return reinterpret_cast<T*>(reinterpret_cast<char*>(pointer) + *offset);
}

// The kinds for which BatchExecutor::Run can add a StatementResult. CurrentColumns uses this to
// find the command that provides the first result.
bool YieldsResult(sql::CommandKind kind) {
  using sql::CommandKind;
  return kind == CommandKind::Query || kind == CommandKind::Insert || kind == CommandKind::Update ||
         kind == CommandKind::Delete || kind == CommandKind::BulkInsert;
}

}  // namespace

Statement::Statement(Connection& conn) : HandleBase(kKind), connection(conn) {}

Statement::~Statement() = default;

const sql::Batch& Statement::Prepared() const {
  if (!batch_) throw FunctionSequence();
  return batch_->Commands();
}

// Databases are compared by address. The results go first because their rows may still read
// through the old batch's statements; the old batch itself lives until the assignment is done, so
// its parsed commands can be passed to the new one without parsing the text again.
PreparedBatch& Statement::BatchOnCurrentDatabase() {
  Prepared();
  Session& session = connection.GetSession();
  if (&batch_->GetDatabase() != &session.CurrentDatabase()) {
    DropResults();
    reader_ = batch_->SharedReader();
    batch_ = std::make_unique<PreparedBatch>(batch_->Commands(), session.SharedDatabase(), reader_);
  }
  return *batch_;
}

void Statement::DropResults() {
  results_.clear();
  executed_ = false;
  cursorOpen_ = false;
}

// The results must go before the batch they read from, and the reader is saved before the reset
// destroys its holder. The marker descriptions belong to the batch and go with it.
void Statement::DropBatch() {
  DropResults();
  if (batch_) reader_ = batch_->SharedReader();
  batch_.reset();
  describedMarkers_.reset();
}

void Statement::Prepare(const std::string& text) {
  if (cursorOpen_) throw InvalidCursorState();
  Session& session = connection.GetSession();
  // The link is checked before anything is dropped, so if this throws, the earlier batch is still
  // prepared.
  session.CheckLink();
  DropBatch();
  needData_ = false;
  batch_ = std::make_unique<PreparedBatch>(sql::ParseBatch(text), session.SharedDatabase(), reader_);
  try {
    CompileCheck();
  } catch (...) {
    // A batch that fails the check is not kept: a following Execute reports HY010 instead of
    // running half-checked text.
    DropBatch();
    throw;
  }
}

void Statement::CompileCheck() {
  // As the server compiles a batch when it is prepared: syntax and unknown columns fail now,
  // while a missing or already existing object is left to execution (deferred name
  // resolution), since an earlier statement of the batch may create or drop it. What
  // compiles is kept for the executions.
  const std::vector<sql::Command>& commands = batch_->Commands().commands;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    const sql::Command& command = commands[i];
    using sql::CommandKind;
    switch (command.kind) {
      case CommandKind::Query:
      case CommandKind::Insert:
      case CommandKind::Update:
      case CommandKind::Delete:
      case CommandKind::OtherSql: try { batch_->OnDatabase(batch_->Text(i));
        } catch (const SqlError& e) {
          if (e.Record().sqlState != "42S02" && e.Record().sqlState != "42S01") throw;
        }
        break;
      // The plan and target functions in these cases are called only for the errors they throw;
      // BatchExecutor derives the plans again when it runs the command.
      case CommandKind::CreateTable: sql::PlanCreateTable(command.tokens); break;
      case CommandKind::DropTable: sql::DropTargets(command.tokens); break;
      case CommandKind::Truncate: sql::TruncateTarget(command.tokens); break;
      case CommandKind::BulkInsert: sql::PlanBulkInsert(command.tokens); break;
      case CommandKind::Ignored:
      case CommandKind::BeginTransaction:
      case CommandKind::Commit:
      case CommandKind::Rollback: break;
    }
  }
}

// Every marker from 1 to markerCount needs a binding; ParameterValues relies on this when it looks
// them up with at(). Data collected for an earlier execution is cleared before asking whether any
// parameter wants its value sent later.
SQLRETURN Statement::Execute() {
  if (cursorOpen_) throw InvalidCursorState();
  const sql::Batch& batch = Prepared();
  for (int i = 1; i <= batch.markerCount; ++i) {
    if (!parameters_.count(static_cast<SQLUSMALLINT>(i))) throw DriverError("07002", "COUNT field incorrect");
  }
  dataAtExecution_.clear();
  dataAtExecutionNull_.clear();
  currentDataParameter_.reset();
  if (NextParameterNeedingData(0)) {
    needData_ = true;
    return SQL_NEED_DATA;
  }
  return Run();
}

SQLRETURN Statement::ExecDirect(const std::string& text) {
  Prepare(text);
  return Execute();
}

// Finds the lowest parameter number above `after` whose indicator asks for data at execution; 0
// starts from the first. The map is ordered, so the first binding beyond the batch's markers ends
// the search: leftover bindings of a longer statement are ignored.
std::optional<SQLUSMALLINT> Statement::NextParameterNeedingData(SQLUSMALLINT after) const {
  for (auto it = parameters_.upper_bound(after); it != parameters_.end(); ++it) {
    if (static_cast<int>(it->first) > Prepared().markerCount) break;
    SQLLEN* indicator = Offset(it->second.indicator, attributes.paramBindOffset);
    if (indicator != nullptr && IsDataAtExecution(*indicator)) return it->first;
  }
  return std::nullopt;
}

// Each call moves on to the next waiting parameter, and the call that finds none left executes the
// batch. With parameters 2 and 5 waiting, the first two calls return SQL_NEED_DATA for 2 and 5,
// and the third returns the result of Run.
SQLRETURN Statement::ParamData(SQLPOINTER* value) {
  if (!needData_) throw FunctionSequence();
  auto next = NextParameterNeedingData(currentDataParameter_.value_or(0));
  if (next) {
    currentDataParameter_ = next;
    // Creates the entry even if no PutData follows, so the parameter then has empty data.
    dataAtExecution_[*next];
    if (value != nullptr) *value = parameters_.at(*next).value;
    return SQL_NEED_DATA;
  }
  // Cleared before Run, so that an error in the execution does not leave the handle waiting for
  // data.
  needData_ = false;
  currentDataParameter_.reset();
  return Run();
}

// Appends one piece to the current parameter's value, so sending "abc" and then "def" gives
// "abcdef". A NULL only sets a flag, which outweighs any pieces when ParameterValues builds the
// value.
void Statement::PutData(SQLPOINTER data, SQLLEN length) {
  if (!needData_ || !currentDataParameter_) throw FunctionSequence();
  SQLUSMALLINT number = *currentDataParameter_;
  if (length == SQL_NULL_DATA) {
    dataAtExecutionNull_[number] = true;
    return;
  }
  const ParameterBinding& binding = parameters_.at(number);
  std::size_t size = 0;
  if (length == SQL_NTS)
    size = data == nullptr ? 0 : std::strlen(static_cast<const char*>(data));
  else if (length >= 0)
    size = static_cast<std::size_t>(length);
  else
    throw DriverError("HY090", "Invalid string or buffer length");
  // A fixed-size C type is taken at its own size, whatever length the application passed.
  if (std::size_t fixed = FixedCTypeSize(binding.cType); fixed != 0) size = fixed;
  if (size > 0 && data == nullptr) throw DriverError("HY009", "Invalid use of null pointer");
  dataAtExecution_[number].append(static_cast<const char*>(data), size);
}

// Builds one value per marker, marker i at index i - 1. The application's buffers are read here,
// at execution, and not when they were bound, so changed contents take effect without a new
// BindParameter.
std::vector<Value> Statement::ParameterValues() {
  std::vector<Value> values;
  for (int i = 1; i <= Prepared().markerCount; ++i) {
    auto number = static_cast<SQLUSMALLINT>(i);
    const ParameterBinding& b = parameters_.at(number);
    SQLLEN* indicator = Offset(b.indicator, attributes.paramBindOffset);
    const char* data = static_cast<const char*>(Offset(b.value, attributes.paramBindOffset));
    if (indicator != nullptr && IsDataAtExecution(*indicator)) {
      if (dataAtExecutionNull_[number])
        values.push_back(Value::Null());
      else
        values.push_back(ParameterValue(b.cType, b.sqlType, dataAtExecution_[number]));
      continue;
    }
    if (indicator != nullptr && *indicator == SQL_NULL_DATA) {
      values.push_back(Value::Null());
      continue;
    }
    if (data == nullptr) throw DriverError("HY009", "Invalid use of null pointer");
    SQLSMALLINT cType = b.cType == SQL_C_DEFAULT ? DefaultCType(b.sqlType) : b.cType;
    std::size_t size = FixedCTypeSize(cType);
    if (size == 0) {
      // Without an indicator, character data is taken as null-terminated and variable-length data
      // of other types as filling the whole buffer.
      SQLLEN length = indicator != nullptr ? *indicator : (cType == SQL_C_CHAR ? SQL_NTS : b.bufferLength);
      if (length == SQL_NTS)
        size = std::strlen(data);
      else if (length >= 0)
        size = static_cast<std::size_t>(length);
      else
        throw DriverError("HY090", "Invalid string or buffer length");
    }
    values.push_back(ParameterValue(cType, b.sqlType, std::string_view(data, size)));
  }
  return values;
}

// The old results are dropped first, because the execution reuses the statements they may be
// reading. Parameter values are read before BEGIN, so an invalid buffer opens no transaction. With
// autocommit off, the first execution outside a transaction starts one.
SQLRETURN Statement::Run() {
  Session& session = connection.GetSession();
  session.SendStatement();
  DropResults();
  PreparedBatch& batch = BatchOnCurrentDatabase();
  Database& db = batch.GetDatabase();
  std::vector<Value> values = ParameterValues();
  if (!connection.autocommit && !db.InTransaction()) ExecuteSqlite(db.Handle(), "BEGIN");
  // One set of parameters per execution: it is processed, and its status is that of the batch.
  if (attributes.paramsProcessed != nullptr) *attributes.paramsProcessed = 1;
  // Set to error in advance: if the executor throws, this is what the application finds.
  if (attributes.paramStatus != nullptr) attributes.paramStatus[0] = SQL_PARAM_ERROR;
  const CursorRequest cursor{attributes.cursorType, std::max<SQLULEN>(attributes.rowArraySize, 1)};
  results_ = BatchExecutor(batch, session.Options()).Run(values, cursor);
  if (attributes.paramStatus != nullptr) attributes.paramStatus[0] = SQL_PARAM_SUCCESS;
  // Copied so that a later change of the attribute does not affect the result already open.
  rowLimit_ = attributes.maxRows;
  executed_ = true;
  return ShowFirstResult();
}

SQLRETURN Statement::ShowFirstResult() {
  // A batch without results, such as a lone CREATE TABLE, still gets one empty entry, since
  // Current() needs something to refer to.
  if (results_.empty()) results_.emplace_back();
  resultIndex_ = 0;
  cursorOpen_ = Current().hasResultSet;
  rowsetStart_ = 0;
  afterEnd_ = false;
  getDataColumn_ = 0;
  return Current().touchedNothing ? SQL_NO_DATA : diagnostics.Success();
}

// Shows a result that was not produced by a batch. It replaces the prepared batch, so Execute
// needs a new Prepare afterwards, and the row limit of maxRows is not applied.
void Statement::ShowResult(StatementResult result) {
  if (cursorOpen_) throw InvalidCursorState();
  connection.GetSession().SendStatement();
  DropBatch();
  results_.push_back(std::move(result));
  rowLimit_ = 0;
  executed_ = true;
  ShowFirstResult();
}

// Leaves the current result even if its cursor is still open. Past the last result everything is
// dropped, which also clears executed_, so further calls keep returning SQL_NO_DATA.
SQLRETURN Statement::MoreResults() {
  if (!executed_) return SQL_NO_DATA;
  if (resultIndex_ + 1 < results_.size()) {
    ++resultIndex_;
    cursorOpen_ = Current().hasResultSet;
    rowsetStart_ = 0;
    afterEnd_ = false;
    getDataColumn_ = 0;
    return SQL_SUCCESS;
  }
  DropResults();
  return SQL_NO_DATA;
}

// Discards the results not yet shown along with the current one, but keeps the batch, which can be
// executed again.
void Statement::CloseCursor(bool complainWhenClosed) {
  if (!cursorOpen_ && complainWhenClosed) throw InvalidCursorState();
  DropResults();
  needData_ = false;
  rowsetStart_ = 0;
  afterEnd_ = false;
}

// Only stores the pointers. The number is not checked against the batch, so parameters may be
// bound before Prepare.
void Statement::BindParameter(SQLUSMALLINT number, const ParameterBinding& binding) {
  if (number == 0) throw DriverError("07009", "Invalid descriptor index");
  if (binding.ioType != SQL_PARAM_INPUT)
    throw DriverError("HYC00", "Optional feature not implemented: output parameters");
  if (!IsKnownCType(binding.cType)) throw DriverError("HY003", "Invalid application buffer type");
  parameters_[number] = binding;
}

SQLSMALLINT Statement::NumParams() { return static_cast<SQLSMALLINT>(Prepared().markerCount); }

ParameterDescription Statement::DescribeParam(SQLUSMALLINT number) {
  const sql::Batch& batch = Prepared();
  if (number == 0 || number > batch.markerCount) throw DriverError("07009", "Invalid descriptor index");
  // Described once for all markers, in command order, and kept until the batch is dropped. With
  // commands of 2 and 3 markers, number 4 is the second marker of the second command.
  if (!describedMarkers_) {
    sqlite3* db = connection.GetSession().CurrentDatabase().Handle();
    std::vector<ParameterDescription> all;
    for (const sql::Command& command : batch.commands) {
      if (command.markerCount == 0) continue;
      for (ParameterDescription& d : DescribeMarkers(db, command)) all.push_back(d);
    }
    describedMarkers_ = std::move(all);
  }
  return describedMarkers_->at(number - 1u);
}

// After an execution these are the current result's columns. Before it, they come from the first
// command that yields a result, and only if that is a query: for an INSERT followed by a SELECT
// the first result is a row count, so there are no columns yet.
const std::vector<ColumnDescription>& Statement::CurrentColumns() {
  static const std::vector<ColumnDescription> none;
  if (executed_ && !results_.empty()) return Current().columns;
  PreparedBatch& batch = BatchOnCurrentDatabase();
  const std::vector<sql::Command>& commands = batch.Commands().commands;
  auto first =
      std::find_if(commands.begin(), commands.end(), [](const sql::Command& c) { return YieldsResult(c.kind); });
  if (first == commands.end() || first->kind != sql::CommandKind::Query) return none;
  const auto index = static_cast<std::size_t>(first - commands.begin());
  return batch.Columns(index, batch.OnDatabase(batch.Text(index)), batch.GetDatabase().Handle());
}

SQLSMALLINT Statement::NumResultCols() { return static_cast<SQLSMALLINT>(CurrentColumns().size()); }

const ColumnDescription& Statement::Column(SQLUSMALLINT number) {
  const auto& columns = CurrentColumns();
  if (number == 0 || number > columns.size()) throw DriverError("07009", "Invalid descriptor index");
  return columns[number - 1u];
}

void Statement::BindColumn(SQLUSMALLINT number, const ColumnBinding& binding) {
  if (number == 0) throw DriverError("07009", "Invalid descriptor index: bookmarks are not supported");
  // Both pointers null means unbind. With only the target null the binding stays, and a fetch
  // still passes its indicator on.
  if (binding.target == nullptr && binding.indicator == nullptr) {
    columns_.erase(number);
    return;
  }
  if (!IsKnownCType(binding.cType)) throw DriverError("HY003", "Invalid application buffer type");
  if (binding.bufferLength < 0) throw DriverError("HY090", "Invalid string or buffer length");
  columns_[number] = binding;
}

SQLLEN Statement::RowCount() {
  if (!executed_) throw FunctionSequence();
  const StatementResult& result = Current();
  if (!result.hasResultSet) return result.rowCount;
  // Static and keyset cursors know their size; dynamic and forward-only ones do not.
  bool sized = attributes.cursorType == SQL_CURSOR_STATIC || attributes.cursorType == SQL_CURSOR_KEYSET_DRIVEN;
  return sized ? static_cast<SQLLEN>(ResultSize()) : -1;
}

// Positions start at 1. The limit is tested first, so with a limit of 100 asking for row 101 reads
// nothing from the database.
bool Statement::HasRow(std::size_t position) {
  if (rowLimit_ > 0 && position > rowLimit_) return false;
  return Current().rows->Has(position);
}

std::size_t Statement::ResultSize() {
  const std::size_t size = Current().rows->Size();
  return rowLimit_ > 0 ? std::min<std::size_t>(size, rowLimit_) : size;
}

}  // namespace sqlserver
