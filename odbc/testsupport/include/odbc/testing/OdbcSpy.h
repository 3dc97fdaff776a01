// A test double that stands in front of the driver manager: it is linked into a test program,
// takes the ODBC calls the library makes and passes them on to unixODBC, and on request changes
// what they report (SQL_ROW_ERROR rows, refused statement allocations, a huge rowset size, a
// call that fails with a diagnostic record of the test's choosing).
// It also touches every length and indicator the library hands to ODBC at ODBC's own width,
// so that under AddressSanitizer a 4-byte field behind an SQLLEN pointer is reported.
#pragma once

#include <string>
#include <vector>

#include <sql.h>

namespace odbc::testing::spy {

// Clears every fault and record.
void Reset();
// Lets `successes` statement allocations through and refuses the ones after them.
void RefuseStatementAllocationsAfter(int successes);
// Every row fetched from now on carries the status SQL_ROW_ERROR.
void MarkFetchedRowsAsErrors();
// SQL_ATTR_ROW_ARRAY_SIZE reads give this value.
void ReportRowArraySize(SQLULEN size);
// The texts given to SQLPrepare since Reset, in order.
std::vector<std::string> PreparedTexts();
// Statements allocated and not yet freed since Reset.
int LiveStatements();
// How many ODBC-width fields have been touched since Reset.
long WidthProbes();
// The call of the ODBC function `function` after `skip` calls of it fails with SQL_ERROR without
// reaching the driver manager, and leaves one diagnostic record (`sqlState`, `message`) on the
// handle that carries the call's diagnostics (the input handle of SQLAllocHandle). As ODBC's own
// records do, it stays readable through SQLGetDiagRec until any other ODBC function is called on
// that handle. Every ODBC function the library calls passes through the spy.
void FailCall(const std::string& function, const std::string& sqlState, const std::string& message, int skip = 0);

}  // namespace odbc::testing::spy
