#include "StatementRegistry.h"

#include <unordered_map>

namespace voraxodbc {

namespace {
// Keyed by handle: every export looks its statement up first, so the look-up stays constant-time.
std::unordered_map<SQLHSTMT, std::unique_ptr<StatementRecord>>& Registry()
{
    static std::unordered_map<SQLHSTMT, std::unique_ptr<StatementRecord>> registry;
    return registry;
}
}  // namespace

StatementRecord* FindStatement(SQLHSTMT statement)
{
    auto& registry = Registry();
    auto found = registry.find(statement);
    return found == registry.end() ? nullptr : found->second.get();
}

void RegisterStatement(std::unique_ptr<StatementRecord> record)
{
    SQLHSTMT key = record->forward;
    Registry().insert_or_assign(key, std::move(record));
}

void UnregisterStatement(SQLHSTMT statement) { Registry().erase(statement); }

}  // namespace voraxodbc
