#include "Preparation.h"

#include <new>

#include "KeyParameter.h"
#include "ResultColumns.h"
#include "ReturnCodes.h"

namespace voraxodbc {

namespace {

SQLRETURN PrepareText(SQLHSTMT statement, std::string& text) {
  return Track(SQLPrepare(statement, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS));
}

void ResetStatement(SQLHSTMT statement) {
  Track(SQLFreeStmt(statement, SQL_CLOSE));
  Track(SQLFreeStmt(statement, SQL_RESET_PARAMS));
}

// Once ODBC has seen a new text, the old columns, key buffer and parameter bindings no longer
// belong to what the statements hold: the statement must be prepared anew. The statements
// themselves are reset by the next call on them (SettleFailedPreparation), since any call now
// would clear the failed call's diagnostics; the buffers ODBC points into stay until then.
void AbandonPreparation(StatementRecord& record) {
  record.state = StatementState::Allocated;
  record.navigating = false;
  record.current = record.forward;
  record.currentRow = 0;
  record.columnCount = 0;
  record.forwardText = ForwardText::Unknown;
  record.resetPending = true;
}

ResultCode PrepareTexts(StatementRecord& record, SearchTexts& texts) {
  SQLRETURN rc = PrepareText(record.forward, texts.forward);
  if (!Succeeded(rc)) return MapSqlReturn(rc);
  if (!record.TwoWay()) return VORAX_SUCCESS;
  rc = PrepareText(record.reverse, texts.reverse);
  if (!Succeeded(rc)) return MapSqlReturn(rc);
  return PrepareKeyParameters(record);
}

}  // namespace

void SettleFailedPreparation(StatementRecord& record) {
  if (!record.resetPending) return;
  record.resetPending = false;
  ReleaseColumns(record);
  ResetStatement(record.forward);
  if (record.TwoWay()) ResetStatement(record.reverse);
  record.forwardIndicators.clear();
  record.reverseIndicators.clear();
}

ResultCode PrepareStatement(StatementRecord& record, const SearchQueryParts& parts) {
  record.sortDirection = parts.sortDirection;
  SearchTexts texts;
  try {
    const ResultCode built = BuildSearchTexts(parts, record.TwoWay(), texts);
    if (built != VORAX_SUCCESS) return built;
  } catch (const std::bad_alloc&) {
    return VORAX_ERR_OUT_OF_MEMORY;
  }
  record.key.number = texts.keyNumber;
  record.equality.number = texts.equalityNumber;

  const ResultCode prepared = PrepareTexts(record, texts);
  if (prepared != VORAX_SUCCESS && prepared != VORAX_SUCCESS_WITH_INFO) {
    AbandonPreparation(record);
    return prepared;
  }
  record.keyedText = std::move(texts.forward);
  record.wholeResultText = std::move(texts.wholeResult);
  record.forwardText = ForwardText::Keyed;
  record.state = StatementState::Prepared;
  record.prepared = 1;
  DescribeAndBindColumns(record);
  return MapSqlReturn(LastReturn());
}

}  // namespace voraxodbc
