// Catalog functions.
#include <sql.h>
#include <sqlext.h>

#include "driver/server/CatalogListing.h"
#include "driver/odbc/Connection.h"
#include "driver/odbc/OdbcText.h"
#include "driver/odbc/Statement.h"

using namespace sqlserver;

namespace {

std::optional<std::string> Argument(SQLCHAR* text, SQLSMALLINT length) {
  std::string value;
  if (!OptionalInputText(text, length, value)) return std::nullopt;
  return value;
}

}  // namespace

extern "C" {

SQLRETURN SQL_API SQLTables(SQLHSTMT handle, SQLCHAR* catalog, SQLSMALLINT catalogLength, SQLCHAR* schema,
                            SQLSMALLINT schemaLength, SQLCHAR* table, SQLSMALLINT tableLength, SQLCHAR* types,
                            SQLSMALLINT typesLength) {
  auto* statement = FromHandle<Statement>(handle);
  if (statement == nullptr) return SQL_INVALID_HANDLE;
  return Guarded(*statement, [&] {
    TablesRequest request{Argument(catalog, catalogLength), Argument(schema, schemaLength),
                          Argument(table, tableLength), Argument(types, typesLength)};
    statement->ShowResult(ListTables(statement->connection.GetSession(), request));
    return SQL_SUCCESS;
  });
}

}  // extern "C"
