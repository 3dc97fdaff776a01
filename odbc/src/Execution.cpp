/*
 * Runs a record's ODBC statements with the parameter indicators brought up to date before the call
 * and handed back after it. The forward statement of a two-way record can hold one of two texts,
 * and the record remembers which, so a text is prepared again only on a change.
 */
#include "Execution.h"

#include "ParameterIndicators.h"
#include "ReturnCodes.h"

namespace voraxodbc {

namespace {

template <typename Call>
SQLRETURN WithIndicators(ParameterIndicators& indicators, Call call) {
  // ODBC reads the bound indicators during execution, so the refresh has to come first.
  RefreshIndicators(indicators);
  const SQLRETURN rc = call();
  if (Succeeded(rc)) PublishOutputIndicators(indicators);
  return rc;
}

}  // namespace

SQLRETURN ExecuteForward(StatementRecord& record) {
  return WithIndicators(record.forwardIndicators, [&] { return Track(SQLExecute(record.forward)); });
}

SQLRETURN ExecuteReverse(StatementRecord& record) {
  return WithIndicators(record.reverseIndicators, [&] { return Track(SQLExecute(record.reverse)); });
}

SQLRETURN ExecuteDirect(StatementRecord& record, const char* sql) {
  return WithIndicators(record.forwardIndicators, [&] {
    return Track(SQLExecDirect(record.forward, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql)), SQL_NTS));
  });
}

SQLRETURN UseForwardText(StatementRecord& record, ForwardText wanted) {
  if (!record.TwoWay() || record.forwardText == wanted) return SQL_SUCCESS;
  std::string& text = wanted == ForwardText::Keyed ? record.keyedText : record.wholeResultText;
  const SQLRETURN rc = Track(SQLPrepare(record.forward, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS));
  // After a failed prepare neither text counts as present, so the next request for either one
  // prepares again.
  record.forwardText = Succeeded(rc) ? wanted : ForwardText::Unknown;
  return rc;
}

}  // namespace voraxodbc
