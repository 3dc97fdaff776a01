// How a statement export reaches its record.
#pragma once

#include "StatementRecord.h"

namespace voraxodbc {

// The record that a statement export works on, found through the caller's variable, or null
// when the handle is not registered; what a failed preparation left for the next call on the
// statement is done first.
StatementRecord* UseStatement(const SQLHSTMT* statement);

}  // namespace voraxodbc
