#include "TwoWayNavigation.h"

#include "Execution.h"
#include "KeyParameter.h"
#include "ResultColumns.h"
#include "ReturnCodes.h"

namespace voraxodbc {

namespace {

SQLRETURN Scroll(SQLHSTMT statement, SQLSMALLINT orientation) {
  return Track(SQLFetchScroll(statement, orientation, 0));
}

// The row the step landed on, in the current statement's buffers.
ResultCode Show(StatementRecord& record) {
  record.currentRow = 1;
  return CopyCurrentRow(record);
}

// Steps from the last row before the key over the seam onto the first row at or after it.
ResultCode CrossToForward(StatementRecord& record) {
  Scroll(record.reverse, SQL_FETCH_FIRST);
  const SQLRETURN rc = Scroll(record.forward, SQL_FETCH_FIRST);
  record.eof = rc == SQL_NO_DATA ? 1 : 0;
  if (!Succeeded(rc)) return MapSqlReturn(rc);
  record.current = record.forward;
  return Show(record);
}

ResultCode CrossToReverse(StatementRecord& record) {
  Scroll(record.forward, SQL_FETCH_FIRST);
  const SQLRETURN rc = Scroll(record.reverse, SQL_FETCH_FIRST);
  record.bof = rc == SQL_NO_DATA ? 1 : 0;
  if (!Succeeded(rc)) return MapSqlReturn(rc);
  record.current = record.reverse;
  return Show(record);
}

// The end flags of a step: `ahead` is the flag of the end the step moves towards, `behind` the
// flag of the end it moves away from.

// A step away from the key on one cursor; past its far end the cursor goes back to its last row.
ResultCode Away(StatementRecord& record, SQLHSTMT statement, SQLSMALLINT away, SQLSMALLINT back, std::int32_t& ahead,
                std::int32_t& behind) {
  const SQLRETURN rc = Scroll(statement, away);
  if (rc != SQL_ERROR) {
    behind = 0;
    ahead = rc == SQL_NO_DATA ? 1 : 0;
    if (rc == SQL_NO_DATA) Scroll(statement, back);
  }
  if (!Succeeded(rc)) return MapSqlReturn(rc);
  return Show(record);
}

// A step towards the key on one cursor; past the key's side of it the step crosses the seam.
ResultCode Towards(StatementRecord& record, SQLHSTMT statement, SQLSMALLINT towards, std::int32_t& behind,
                   std::int32_t& ahead, ResultCode (*cross)(StatementRecord&)) {
  const SQLRETURN rc = Scroll(statement, towards);
  if (rc != SQL_ERROR) behind = 0;
  if (Succeeded(rc)) {
    ahead = 0;
    return Show(record);
  }
  if (rc == SQL_NO_DATA) return cross(record);
  return MapSqlReturn(rc);
}

ResultCode Restart(StatementRecord& record, SQLSMALLINT orientation) {
  SQLRETURN rc = Track(SQLCloseCursor(record.forward));
  if (!Succeeded(rc)) return MapSqlReturn(rc);
  rc = Track(SQLCloseCursor(record.reverse));
  if (!Succeeded(rc)) return MapSqlReturn(rc);
  rc = ExecuteWholeResult(record);
  if (!Succeeded(rc)) return MapSqlReturn(rc);
  // The reverse cursor is closed: from here on the statement moves one way over the whole result.
  record.navigating = false;
  record.current = record.forward;
  rc = Scroll(record.forward, orientation);
  if (rc != SQL_ERROR) {
    const std::int32_t empty = rc == SQL_NO_DATA ? 1 : 0;
    record.bof = orientation == SQL_FETCH_FIRST ? 1 : empty;
    record.eof = orientation == SQL_FETCH_LAST ? 1 : empty;
  }
  if (!Succeeded(rc)) return MapSqlReturn(rc);
  return Show(record);
}

}  // namespace

SQLRETURN ExecuteWholeResult(StatementRecord& record) {
  const ResultCode reset = ResetKeyParameter(record);
  if (reset != VORAX_SUCCESS) return SQL_ERROR;
  const SQLRETURN rc = UseForwardText(record, ForwardText::WholeResult);
  if (!Succeeded(rc)) return rc;
  return ExecuteForward(record);
}

ResultCode LocateKey(StatementRecord& record, const void* key, std::int32_t length) {
  if (record.state == StatementState::Positioned) {
    Track(SQLCloseCursor(record.forward));
    Track(SQLCloseCursor(record.reverse));
  }
  StoreKeyValue(record, key, length);
  SQLRETURN rc = UseForwardText(record, ForwardText::Keyed);
  if (Succeeded(rc)) rc = ExecuteForward(record);
  if (Succeeded(rc)) rc = ExecuteReverse(record);
  if (!Succeeded(rc)) return MapSqlReturn(rc);

  rc = Scroll(record.forward, SQL_FETCH_FIRST);
  if (!Succeeded(rc) && rc != SQL_NO_DATA) return MapSqlReturn(rc);
  record.state = StatementState::Positioned;
  record.navigating = true;
  record.current = record.forward;
  record.currentRow = 1;
  if (rc == SQL_NO_DATA) return VORAX_NO_DATA;
  return CopyCurrentRow(record);
}

ResultCode FetchTwoWay(StatementRecord& record, SQLSMALLINT orientation) {
  const bool onReverse = record.OnReverse();
  switch (orientation) {
    case SQL_FETCH_NEXT:
      if (onReverse) return Towards(record, record.reverse, SQL_FETCH_PRIOR, record.bof, record.eof, CrossToForward);
      return Away(record, record.forward, SQL_FETCH_NEXT, SQL_FETCH_PRIOR, record.eof, record.bof);
    case SQL_FETCH_PRIOR:
      if (onReverse) return Away(record, record.reverse, SQL_FETCH_NEXT, SQL_FETCH_PRIOR, record.bof, record.eof);
      return Towards(record, record.forward, SQL_FETCH_PRIOR, record.eof, record.bof, CrossToReverse);
    case SQL_FETCH_FIRST:
    case SQL_FETCH_LAST: return Restart(record, orientation);
    default: return VORAX_SUCCESS;
  }
}

}  // namespace voraxodbc
