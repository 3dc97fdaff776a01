// Catalog functions.
#include <sql.h>
#include <sqlext.h>

#include "driver/server/CatalogListing.h"
#include "driver/server/TableCatalog.h"
#include "driver/odbc/Connection.h"
#include "driver/odbc/OdbcText.h"
#include "driver/odbc/Statement.h"

using namespace sqlserver;

namespace {

// Answers the catalog functions by turning their text arguments into a request, listing the
// matches over the connection's session and showing the listing as the statement's result, which
// the application then fetches like that of a query. Argument keeps a missing text apart from an
// empty one: missing is nullopt, empty is an empty string. SQLTables and SQLColumns accept any
// argument as missing, while the functions that describe one table go through Table, which insists
// on a name.
std::optional<std::string> Argument(SQLCHAR* text, SQLSMALLINT length) {
  std::string value;
  if (!OptionalInputText(text, length, value)) return std::nullopt;
  return value;
}

// The table that SQLPrimaryKeys, SQLStatistics and SQLSpecialColumns describe: its name is required.
TableRequest Table(SQLCHAR* catalog, SQLSMALLINT catalogLength, SQLCHAR* schema, SQLSMALLINT schemaLength,
                   SQLCHAR* table, SQLSMALLINT tableLength) {
  std::optional<std::string> name = Argument(table, tableLength);
  // Table runs inside the callbacks given to Guarded, so this exception starts below it and does
  // not leave the C entry point directly. Catalog and schema may stay missing.
  if (!name) throw DriverError("HY009", "Invalid use of null pointer");
  return TableRequest{Argument(catalog, catalogLength), Argument(schema, schemaLength), std::move(*name)};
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
    // GetSession fails with 08003 when the connection is not open, so nothing is listed or shown
    // in that case.
    statement->ShowResult(ListTables(statement->connection.GetSession(), request));
    return SQL_SUCCESS;
  });
}

SQLRETURN SQL_API SQLColumns(SQLHSTMT handle, SQLCHAR* catalog, SQLSMALLINT catalogLength, SQLCHAR* schema,
                             SQLSMALLINT schemaLength, SQLCHAR* table, SQLSMALLINT tableLength, SQLCHAR* column,
                             SQLSMALLINT columnLength) {
  auto* statement = FromHandle<Statement>(handle);
  if (statement == nullptr) return SQL_INVALID_HANDLE;
  return Guarded(*statement, [&] {
    ColumnsRequest request{Argument(catalog, catalogLength), Argument(schema, schemaLength),
                           Argument(table, tableLength), Argument(column, columnLength)};
    statement->ShowResult(ListColumns(statement->connection.GetSession(), request));
    return SQL_SUCCESS;
  });
}

SQLRETURN SQL_API SQLPrimaryKeys(SQLHSTMT handle, SQLCHAR* catalog, SQLSMALLINT catalogLength, SQLCHAR* schema,
                                 SQLSMALLINT schemaLength, SQLCHAR* table, SQLSMALLINT tableLength) {
  auto* statement = FromHandle<Statement>(handle);
  if (statement == nullptr) return SQL_INVALID_HANDLE;
  return Guarded(*statement, [&] {
    // The request is built before the session is asked for, so a missing table name is reported
    // ahead of a missing connection.
    TableRequest request = Table(catalog, catalogLength, schema, schemaLength, table, tableLength);
    statement->ShowResult(ListPrimaryKeys(statement->connection.GetSession(), request));
    return SQL_SUCCESS;
  });
}

SQLRETURN SQL_API SQLStatistics(SQLHSTMT handle, SQLCHAR* catalog, SQLSMALLINT catalogLength, SQLCHAR* schema,
                                SQLSMALLINT schemaLength, SQLCHAR* table, SQLSMALLINT tableLength, SQLUSMALLINT unique,
                                SQLUSMALLINT reserved) {
  auto* statement = FromHandle<Statement>(handle);
  if (statement == nullptr) return SQL_INVALID_HANDLE;
  return Guarded(*statement, [&] {
    TableRequest request = Table(catalog, catalogLength, schema, schemaLength, table, tableLength);
    // Both numeric arguments become flags by comparison with one constant. SQL_INDEX_UNIQUE asks
    // for unique indexes only, and any other value, SQL_INDEX_ALL among them, counts as all;
    // likewise anything but SQL_ENSURE, such as SQL_QUICK, gives false.
    statement->ShowResult(ListStatistics(statement->connection.GetSession(), request, unique == SQL_INDEX_UNIQUE,
                                         reserved == SQL_ENSURE));
    return SQL_SUCCESS;
  });
}

SQLRETURN SQL_API SQLSpecialColumns(SQLHSTMT handle, SQLUSMALLINT identifierType, SQLCHAR* catalog,
                                    SQLSMALLINT catalogLength, SQLCHAR* schema, SQLSMALLINT schemaLength,
                                    SQLCHAR* table, SQLSMALLINT tableLength, SQLUSMALLINT, SQLUSMALLINT nullable) {
  auto* statement = FromHandle<Statement>(handle);
  if (statement == nullptr) return SQL_INVALID_HANDLE;
  return Guarded(*statement, [&] {
    TableRequest request = Table(catalog, catalogLength, schema, schemaLength, table, tableLength);
    // The scope, the unnamed parameter before nullable, plays no part in the listing;
    // identifierType and nullable are handed on as the application gave them.
    statement->ShowResult(ListSpecialColumns(statement->connection.GetSession(), identifierType, request, nullable));
    return SQL_SUCCESS;
  });
}

}  // extern "C"
