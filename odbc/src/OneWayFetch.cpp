#include "OneWayFetch.h"

#include "ResultColumns.h"
#include "ReturnCodes.h"

namespace voraxodbc {

namespace {

SQLRETURN Scroll(SQLHSTMT statement, SQLSMALLINT orientation, SQLLEN offset = 0) {
  return Track(SQLFetchScroll(statement, orientation, offset));
}

// Marks the record positioned on row 1 of the fetched rowset and copies that row.
ResultCode ShowFetchedRow(StatementRecord& record) {
  record.state = StatementState::Positioned;
  record.currentRow = 1;
  return CopyCurrentRow(record);
}

// A move that ran past either end puts the cursor back on the row the targets still hold, so
// that the next move the other way yields its neighbour.
ResultCode Next(StatementRecord& record) {
  const SQLRETURN rc = Scroll(record.forward, SQL_FETCH_NEXT);
  if (rc != SQL_ERROR) {
    record.bof = 0;
    record.eof = rc == SQL_NO_DATA ? 1 : 0;
    if (rc == SQL_NO_DATA) Scroll(record.forward, SQL_FETCH_PRIOR);
  }
  if (!Succeeded(rc)) return MapSqlReturn(rc);
  return ShowFetchedRow(record);
}

ResultCode Prior(StatementRecord& record) {
  const SQLRETURN rc = Scroll(record.forward, SQL_FETCH_PRIOR);
  if (rc != SQL_ERROR) {
    record.eof = 0;
    record.bof = rc == SQL_NO_DATA ? 1 : 0;
    if (rc == SQL_NO_DATA) Scroll(record.forward, SQL_FETCH_NEXT);
  }
  if (!Succeeded(rc)) return MapSqlReturn(rc);
  return ShowFetchedRow(record);
}

// FIRST and LAST: the end they move to is reached; the other end too when there is no row.
ResultCode End(StatementRecord& record, SQLSMALLINT orientation) {
  const SQLRETURN rc = Scroll(record.forward, orientation);
  if (rc != SQL_ERROR) {
    const std::int32_t empty = rc == SQL_NO_DATA ? 1 : 0;
    record.bof = orientation == SQL_FETCH_FIRST ? 1 : empty;
    record.eof = orientation == SQL_FETCH_LAST ? 1 : empty;
  }
  if (!Succeeded(rc) && rc != SQL_NO_DATA) return MapSqlReturn(rc);
  record.state = StatementState::Positioned;
  record.currentRow = 1;
  if (rc == SQL_NO_DATA) return VORAX_NO_DATA;
  return CopyCurrentRow(record);
}

ResultCode Absolute(StatementRecord& record, std::int32_t offset) {
  const SQLRETURN rc = Scroll(record.forward, SQL_FETCH_ABSOLUTE, offset);
  if (rc != SQL_ERROR) {
    if (offset == 0) {
      Scroll(record.forward, SQL_FETCH_FIRST);
      record.bof = 1;
    }
    if (rc == SQL_NO_DATA) {
      record.eof = 1;
      if (offset != 0) Scroll(record.forward, SQL_FETCH_LAST);
    } else {
      record.eof = 0;
    }
  }
  if (!Succeeded(rc)) return MapSqlReturn(rc);
  return ShowFetchedRow(record);
}

}  // namespace

ResultCode FetchOneWay(StatementRecord& record, SQLSMALLINT orientation, std::int32_t offset) {
  switch (orientation) {
    case SQL_FETCH_NEXT: return Next(record);
    case SQL_FETCH_FIRST:
    case SQL_FETCH_LAST: return End(record, orientation);
    case SQL_FETCH_PRIOR: return Prior(record);
    case SQL_FETCH_ABSOLUTE: return Absolute(record, offset);
    default: return VORAX_SUCCESS;
  }
}

}  // namespace voraxodbc
