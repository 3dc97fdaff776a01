// Exports that create, free, prepare, execute and close statements, and read their attributes.
#include <algorithm>
#include <limits>
#include <memory>
#include <new>

#include "AttributeValue.h"
#include "CallerHandles.h"
#include "Execution.h"
#include "Preparation.h"
#include "ResultColumns.h"
#include "ReturnCodes.h"
#include "StatementAccess.h"
#include "StatementRegistry.h"
#include "TwoWayNavigation.h"

using namespace voraxodbc;

namespace {

// Takes over both handles. On success the record holds them; when memory runs out both are freed
// here, so the callers have nothing to release after a failure. A one-way statement passes
// SQL_NULL_HSTMT as reverse.
ResultCode Register(SQLHSTMT forward, SQLHSTMT reverse) {
  try {
    auto record = std::make_unique<StatementRecord>();
    record->forward = forward;
    record->reverse = reverse;
    record->current = forward;
    RegisterStatement(std::move(record));
    return VORAX_SUCCESS;
  } catch (const std::bad_alloc&) {
    Track(SQLFreeHandle(SQL_HANDLE_STMT, forward));
    if (reverse != SQL_NULL_HSTMT) Track(SQLFreeHandle(SQL_HANDLE_STMT, reverse));
    return VORAX_ERR_OUT_OF_MEMORY;
  }
}

ResultCode CreateOneWay(SQLHDBC connection, SQLHSTMT* statement) {
  const SQLRETURN rc = Track(SQLAllocHandle(SQL_HANDLE_STMT, connection, statement));
  if (!Succeeded(rc)) return MapAllocationReturn(rc);
  const ResultCode registered = Register(*statement, SQL_NULL_HSTMT);
  // The ODBC return is mapped even after a successful registration, so that a success with
  // information is not flattened into a plain one here.
  return registered == VORAX_SUCCESS ? MapAllocationReturn(rc) : registered;
}

ResultCode CreateTwoWay(SQLHDBC connection, SQLHSTMT* statement) {
  SQLRETURN rc = Track(SQLAllocHandle(SQL_HANDLE_STMT, connection, statement));
  if (!Succeeded(rc)) return MapSqlReturn(rc);
  SQLHSTMT reverse = SQL_NULL_HSTMT;
  rc = Track(SQLAllocHandle(SQL_HANDLE_STMT, connection, &reverse));
  if (!Succeeded(rc)) {
    // The forward handle is given back so that no half of a pair is left over. rc still holds the
    // failed allocation, which is what the caller gets to see.
    Track(SQLFreeHandle(SQL_HANDLE_STMT, *statement));
    return MapAllocationReturn(rc);
  }
  const ResultCode registered = Register(*statement, reverse);
  return registered == VORAX_SUCCESS ? MapAllocationReturn(rc) : registered;
}

}  // namespace

extern "C" {

ResultCode VORAXCreateStatement(SQLHDBC* connection, SQLHSTMT* statement, int16_t twoWay) {
  switch (twoWay) {
    case 0: return CreateOneWay(HandleAt(connection), statement);
    case 1: return CreateTwoWay(HandleAt(connection), statement);
    // Any value but 0 and 1 is refused before a handle is allocated, and the caller's statement
    // variable is not written.
    default: return VORAX_ERROR;
  }
}

ResultCode VORAXFreeStatement(SQLHSTMT statement) {
  StatementRecord* record = FindStatement(statement);
  if (!record) return VORAX_ERR_NO_SUCH_STATEMENT;
  // The columns are unbound while the handle still exists, and before their buffers go away.
  ReleaseColumns(*record);
  const SQLRETURN rc = Track(SQLFreeHandle(SQL_HANDLE_STMT, statement));
  // With SQL_SUCCESS_WITH_INFO the handle is gone all the same, and ODBC may hand the same value
  // out again: only a refusal keeps the record.
  if (!Succeeded(rc)) return MapFreeingReturn(rc);
  // The reverse handle is read from the record, so it has to be freed before the record is
  // unregistered.
  if (record->TwoWay()) Track(SQLFreeHandle(SQL_HANDLE_STMT, record->reverse));
  UnregisterStatement(statement);
  return MapFreeingReturn(rc);
}

ResultCode VORAXGetTables(SQLHSTMT* statement, char* catalog, int16_t catalogLength, char* schema, int16_t schemaLength,
                          char* table, int16_t tableLength, char* tableType, int16_t tableTypeLength) {
  StatementRecord* record = UseStatement(statement);
  if (!record) return VORAX_ERR_NO_SUCH_STATEMENT;
  const SQLRETURN rc =
      Track(SQLTables(record->forward, reinterpret_cast<SQLCHAR*>(catalog), catalogLength,
                      reinterpret_cast<SQLCHAR*>(schema), schemaLength, reinterpret_cast<SQLCHAR*>(table), tableLength,
                      reinterpret_cast<SQLCHAR*>(tableType), tableTypeLength));
  if (Succeeded(rc)) {
    // The outcome is left in record->bound: if binding fails, a later fetch is answered with
    // VORAX_ERR_INTERNAL.
    DescribeAndBindColumns(*record);
    // A catalog query runs at once, so the statement reaches Executed without having been
    // prepared.
    record->state = StatementState::Executed;
  }
  return MapAllocationReturn(rc);
}

ResultCode VORAXPrepare(SQLHSTMT* statement, const char* selectFrom, const char* where, const char* equalityColumn,
                        const char* searchColumn, const char* groupBy, int16_t sortDirection, const char* orderBy,
                        const char* trailer) {
  StatementRecord* record = UseStatement(statement);
  if (!record) return VORAX_ERR_NO_SUCH_STATEMENT;
  // The parts are matched to the structure by position, so their order here must follow the order
  // of its members.
  return PrepareStatement(*record, SearchQueryParts{selectFrom, where, equalityColumn, searchColumn, groupBy,
                                                    sortDirection, orderBy, trailer});
}

ResultCode VORAXExecute(SQLHSTMT* statement) {
  StatementRecord* record = UseStatement(statement);
  if (!record) return VORAX_ERR_NO_SUCH_STATEMENT;
  // A statement that has already been executed passes as well, so it can run again without a new
  // preparation.
  if (!record->AtLeast(StatementState::Prepared)) return VORAX_ERR_NOT_PREPARED;
  const SQLRETURN rc = record->TwoWay() ? ExecuteWholeResult(*record) : ExecuteForward(*record);
  // A fresh result stands before its first row, so neither end is reported and a Positioned
  // statement drops back to Executed. After a failure the flags and the state keep their old
  // values.
  if (Succeeded(rc)) {
    record->bof = 0;
    record->eof = 0;
    record->state = StatementState::Executed;
  }
  return MapSqlReturn(rc);
}

ResultCode VORAXExecDirect(SQLHSTMT* statement, const char* sql) {
  StatementRecord* record = UseStatement(statement);
  if (!record) return VORAX_ERR_NO_SUCH_STATEMENT;
  // A two-way statement needs a forward text, a reverse text and a key marker, which preparation
  // builds from separate query parts. One finished SQL string cannot supply them.
  if (record->TwoWay()) return VORAX_ERR_EXECDIRECT_TWO_WAY;
  const SQLRETURN rc = ExecuteDirect(*record, sql);
  if (!Succeeded(rc)) return MapSqlReturn(rc);
  record->bof = 0;
  record->eof = 0;
  record->state = StatementState::Executed;
  // A statement without a result set, such as an UPDATE, has already run at this point; the answer
  // is then VORAX_ERR_NO_RESULT_COLUMNS, with the state at Executed and bound set.
  return DescribeAndBindColumns(*record);
}

ResultCode VORAXCloseCursor(SQLHSTMT* statement, int16_t closeMode) {
  StatementRecord* record = UseStatement(statement);
  if (!record) return VORAX_ERR_NO_SUCH_STATEMENT;
  if (!record->AtLeast(StatementState::Executed)) return VORAX_ERR_NOT_EXECUTED;
  if (!record->bound) return VORAX_ERR_INTERNAL;
  // Keeping makes sense only when there is a preparation to return to; otherwise the request is
  // handled as a full close.
  const bool keep = closeMode == VORAX_CLOSE_KEEP && record->prepared;
  if (!keep) ReleaseColumns(*record);
  SQLRETURN rc = Track(SQLCloseCursor(record->forward));
  if (!Succeeded(rc)) return MapSqlReturn(rc);
  if (record->TwoWay() && record->navigating) {
    rc = Track(SQLCloseCursor(record->reverse));
    // Navigation is ended before the return code is examined, so the record points at the forward
    // statement again even if the reverse cursor refuses to close.
    record->navigating = false;
    record->current = record->forward;
    if (!Succeeded(rc)) return MapSqlReturn(rc);
  }
  if (keep) {
    // The column buffers and the caller's targets stay bound, so the next VORAXExecute can use
    // them as they are.
    record->state = StatementState::Prepared;
    return VORAX_SUCCESS;
  }
  // From here VORAXExecute is refused until a new preparation. Setting currentRow to 0 also makes
  // CopyCurrentRow refuse to copy, since its rows count from 1.
  record->state = StatementState::Allocated;
  record->columnCount = 0;
  record->currentRow = 0;
  record->forwardSide.rowsFetched = 0;
  record->reverseSide.rowsFetched = 0;
  record->rowsetSize = 0;
  record->bound = false;
  return VORAX_SUCCESS;
}

ResultCode VORAXSetStatementParameters(SQLHSTMT* statement, int32_t attribute, SQLPOINTER value, int32_t stringLength) {
  StatementRecord* record = UseStatement(statement);
  if (!record) return VORAX_ERR_NO_SUCH_STATEMENT;
  if (attribute == SQL_ATTR_ROW_ARRAY_SIZE) {
    // The library fetches one-row rowsets only.
    return record->AtLeast(StatementState::Executed) ? VORAX_ERR_ROWSET_AFTER_EXECUTE : VORAX_SUCCESS;
  }
  SQLRETURN rc = Track(SQLSetStmtAttr(record->forward, attribute, value, stringLength));
  // Both statements get the attribute so that they behave alike in either direction. If the
  // reverse one refuses, the forward one has already taken the new value.
  if (Succeeded(rc) && record->TwoWay()) rc = Track(SQLSetStmtAttr(record->reverse, attribute, value, stringLength));
  return MapSqlReturn(rc);
}

ResultCode VORAXGetStatementParameters(SQLHSTMT* statement, int32_t attribute, SQLPOINTER value, int32_t bufferLength,
                                       int32_t* length) {
  StatementRecord* record = UseStatement(statement);
  if (!record) return VORAX_ERR_NO_SUCH_STATEMENT;
  // Starts at 0 because a driver need not report a length for attributes that are not strings.
  SQLINTEGER written = 0;
  const SQLRETURN rc = ReadValue(value, bufferLength, [&](SQLPOINTER buffer) {
    return Track(SQLGetStmtAttr(record->forward, attribute, buffer, bufferLength, &written));
  });
  if (length && Succeeded(rc)) *length = written;
  return MapSqlReturn(rc);
}

ResultCode VORAXRowCount(SQLHSTMT* statement, int32_t* count) {
  StatementRecord* record = UseStatement(statement);
  if (!record) return VORAX_ERR_NO_SUCH_STATEMENT;
  SQLLEN rows = 0;
  // The count comes from the statement that currently supplies the rows.
  const SQLRETURN rc = Track(SQLRowCount(record->OnReverse() ? record->reverse : record->forward, &rows));
  if (count && Succeeded(rc)) {
    // A count of 3000000000 is reported as 2147483647 instead of wrapping to a negative number,
    // while the -1 that ODBC uses for an unknown count passes unchanged.
    constexpr SQLLEN lowest = std::numeric_limits<int32_t>::min();
    constexpr SQLLEN highest = std::numeric_limits<int32_t>::max();
    *count = static_cast<int32_t>(std::clamp(rows, lowest, highest));
  }
  return MapSqlReturn(rc);
}

}  // extern "C"
