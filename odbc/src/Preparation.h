// VORAXPrepare's work on a statement record: texts, ODBC preparation, key parameter, columns.
#pragma once

#include "SearchTexts.h"
#include "StatementRecord.h"

namespace voraxodbc {

ResultCode PrepareStatement(StatementRecord& record, const SearchQueryParts& parts);

}  // namespace voraxodbc
