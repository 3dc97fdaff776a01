// Locating a key in a two-way statement and moving on both sides of it: the forward cursor
// holds the rows from the key onwards, the reverse cursor the rows before it, nearest first.
#pragma once

#include "StatementRecord.h"

namespace voraxodbc {

ResultCode LocateKey(StatementRecord& record, const void* key, std::int32_t length);
// VORAXFetch while two-way navigation is active.
ResultCode FetchTwoWay(StatementRecord& record, SQLSMALLINT orientation);
// Runs the forward statement over the whole result from the start of its order.
SQLRETURN ExecuteWholeResult(StatementRecord& record);

}  // namespace voraxodbc
