// The key parameter of a two-way statement: its description, buffer, binding and start boundary.
#pragma once

#include "StatementRecord.h"

namespace voraxodbc {

// Describes the key (and equality) marker, allocates the key buffer and binds it on both statements.
ResultCode PrepareKeyParameters(StatementRecord& record);
// Sets the key to the start of the sort order: the smallest value ascending, else the largest.
ResultCode ResetKeyParameter(StatementRecord& record);
// Copies the caller's key bytes (at most the key buffer) or stores a negative length as indicator.
void StoreKeyValue(StatementRecord& record, const void* key, std::int32_t length);

}  // namespace voraxodbc
