// The process-wide registry of statement records, found by their forward statement handle.
#pragma once

#include <memory>

#include "StatementRecord.h"

namespace voraxodbc {

// The record of a statement, or null when the handle was not created by VORAXCreateStatement
// (or is freed); the exports report that as -60012.
StatementRecord* FindStatement(SQLHSTMT statement);
// Takes the record into the registry; throws std::bad_alloc like any allocation.
void RegisterStatement(std::unique_ptr<StatementRecord> record);
// Removes and destroys the record.
void UnregisterStatement(SQLHSTMT statement);

}  // namespace voraxodbc
