// Moving through a result with the forward statement alone, keeping the BOF and EOF flags.
#pragma once

#include "StatementRecord.h"

namespace voraxodbc {

// The row the move lands on, copied into the targets; 1 and no move for an unknown orientation.
ResultCode FetchOneWay(StatementRecord& record, SQLSMALLINT orientation, std::int32_t offset);

}  // namespace voraxodbc
