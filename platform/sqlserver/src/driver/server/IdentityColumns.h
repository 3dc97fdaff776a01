// IDENTITY(seed, step) columns. SQLite has no such numbering, so the stand-in keeps each
// table's seed, step and last value in a table of its own and fills the column with a
// trigger right after a row is stored without a value for it.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>

#include "driver/sql/CreateTable.h"

namespace sqlserver {

void EnsureIdentityTable(sqlite3* db);
std::optional<sql::IdentitySpec> IdentityOf(sqlite3* db, const std::string& table);
// Records the column and creates its triggers; the table exists already.
void RegisterIdentity(sqlite3* db, const std::string& table, const sql::IdentitySpec& spec);
// TRUNCATE TABLE starts the numbering again from the seed.
void ResetIdentity(sqlite3* db, const std::string& table);
void ForgetIdentity(sqlite3* db, const std::string& table);

}  // namespace sqlserver
