#include "StatementRegistry.h"

#include <unordered_map>

namespace voraxodbc {

namespace {

// Keyed by handle: every export looks its statement up first. A fetch loop asks for the same
// statement again and again, so the last record found is kept at hand.
struct Registry {
  std::unordered_map<SQLHSTMT, std::unique_ptr<StatementRecord>> records;
  SQLHSTMT lastHandle = SQL_NULL_HSTMT;
  StatementRecord* lastRecord = nullptr;

  void Forget(SQLHSTMT statement) {
    if (statement == lastHandle) {
      lastHandle = SQL_NULL_HSTMT;
      lastRecord = nullptr;
    }
  }
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

StatementRecord* FindStatement(SQLHSTMT statement) {
  Registry& registry = TheRegistry();
  if (statement != SQL_NULL_HSTMT && statement == registry.lastHandle) return registry.lastRecord;
  const auto found = registry.records.find(statement);
  if (found == registry.records.end()) return nullptr;
  registry.lastHandle = statement;
  registry.lastRecord = found->second.get();
  return registry.lastRecord;
}

void RegisterStatement(std::unique_ptr<StatementRecord> record) {
  Registry& registry = TheRegistry();
  const SQLHSTMT key = record->forward;
  registry.Forget(key);
  registry.records.insert_or_assign(key, std::move(record));
}

void UnregisterStatement(SQLHSTMT statement) {
  Registry& registry = TheRegistry();
  registry.Forget(statement);
  registry.records.erase(statement);
}

}  // namespace voraxodbc
