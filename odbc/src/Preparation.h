// VORAXPrepare's work on a statement record: texts, ODBC preparation, key parameter, columns.
#pragma once

#include "SearchTexts.h"
#include "StatementRecord.h"

namespace voraxodbc {

ResultCode PrepareStatement(StatementRecord& record, const SearchQueryParts& parts);
// Resets the statements of a record whose last preparation failed; the first thing every later
// call on the statement does.
void SettleFailedPreparation(StatementRecord& record);

}  // namespace voraxodbc
