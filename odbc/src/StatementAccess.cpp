/*
 * Finds the record behind the caller's handle variable; a null pointer or unknown handle gives
 * null.
 */
#include "StatementAccess.h"

#include "Preparation.h"
#include "StatementRegistry.h"

namespace voraxodbc {

StatementRecord* UseStatement(const SQLHSTMT* statement) {
  StatementRecord* record = statement ? FindStatement(*statement) : nullptr;
  if (record) SettleFailedPreparation(*record);
  return record;
}

}  // namespace voraxodbc
