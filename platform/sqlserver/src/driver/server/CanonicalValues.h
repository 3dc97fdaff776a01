// datetime and uniqueidentifier columns keep one text form (see values/ValueText.h), whatever form
// a statement wrote them in, so that they compare and sort as on SQL Server. Triggers put
// each written value into that form; a text that is no such value fails the statement.
#pragma once

#include <sqlite3.h>

#include <string>

namespace sqlserver {

// The SQL function the triggers call: vorax_canonical(value, 'datetime' | 'guid').
void RegisterCanonicalFunction(sqlite3* db);
// Creates the triggers for the table's datetime and uniqueidentifier columns.
void KeepColumnsCanonical(sqlite3* db, const std::string& table);

}  // namespace sqlserver
