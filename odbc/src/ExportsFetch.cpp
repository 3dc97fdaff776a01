// Exports that move through a result: fetching, locating, the BOF/EOF flags and the key number.
#include "CallerHandles.h"
#include "OneWayFetch.h"
#include "StatementAccess.h"
#include "TwoWayNavigation.h"

using namespace voraxodbc;

namespace {

// Fetching needs an executed statement whose result columns are bound.
ResultCode CheckExecuted(const StatementRecord* record) {
  // The order matters because the later tests read the record. A fetch leaves the state at
  // Positioned, which still passes the Executed test, so fetches can follow one another.
  if (!record) return VORAX_ERR_NO_SUCH_STATEMENT;
  if (!record->AtLeast(StatementState::Executed)) return VORAX_ERR_NOT_EXECUTED;
  if (!record->bound) return VORAX_ERR_INTERNAL;
  return VORAX_SUCCESS;
}

// The member pointer picks the field, so both flag exports share one set of checks. The caller's
// flag stays untouched when a check fails, and a null flag is accepted.
ResultCode ReadFlag(SQLHSTMT* statement, int32_t* flag, std::int32_t StatementRecord::*which) {
  StatementRecord* record = UseStatement(statement);
  const ResultCode checked = CheckExecuted(record);
  if (checked != VORAX_SUCCESS) return checked;
  if (flag) *flag = record->*which;
  return VORAX_SUCCESS;
}

}  // namespace

extern "C" {

ResultCode VORAXFetch(SQLHSTMT* statement, int16_t orientation, int32_t offset) {
  StatementRecord* record = UseStatement(statement);
  const ResultCode checked = CheckExecuted(record);
  if (checked != VORAX_SUCCESS) return checked;
  // A result without columns has no rows to copy.
  if (record->columnCount == 0) return VORAX_ERR_INTERNAL;
  // A two-way statement that is not navigating scrolls on its forward statement like a one-way
  // one. The offset is dropped on the two-way path.
  if (record->navigating) return FetchTwoWay(*record, orientation);
  return FetchOneWay(*record, orientation, offset);
}

ResultCode VORAXLocate(SQLHSTMT* statement, const void* key, int32_t length) {
  StatementRecord* record = UseStatement(statement);
  if (!record) return VORAX_ERR_NO_SUCH_STATEMENT;
  if (!record->TwoWay()) return VORAX_ERR_LOCATE_ONE_WAY;
  // Prepared is enough here, unlike for a fetch: a locate need not follow an execution.
  if (!record->AtLeast(StatementState::Prepared)) return VORAX_ERR_NOT_PREPARED;
  // Both tests are needed, since DescribeAndBindAll also sets bound for a result with no columns.
  if (!record->bound || record->columnCount == 0) return VORAX_ERR_INTERNAL;
  return LocateKey(*record, key, length);
}

ResultCode VORAXEOF(SQLHSTMT* statement, int32_t* flag) { return ReadFlag(statement, flag, &StatementRecord::eof); }

ResultCode VORAXBOF(SQLHSTMT* statement, int32_t* flag) { return ReadFlag(statement, flag, &StatementRecord::bof); }

ResultCode VORAXGetSearchFieldNum(SQLHSTMT* statement, int32_t* number) {
  StatementRecord* record = UseStatement(statement);
  if (!record) return VORAX_ERR_NO_SUCH_STATEMENT;
  // The number is set during preparation, so no executed result is required.
  if (number) *number = record->key.number;
  return VORAX_SUCCESS;
}

}  // extern "C"
