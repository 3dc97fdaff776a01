#include "driver/server/TableColumns.h"

#include "driver/server/IdentityColumns.h"
#include "driver/server/SqliteStatement.h"
#include "rtl/Cp1250.h"

namespace sqlserver {

// The order of the tests matters, as in SQLite's own rules: "INT" is looked for first, so an
// unknown type "POINT" becomes an int.
ServerType DeclaredType(const std::string& declared) {
  if (auto type = ParseServerType(declared)) return *type;
  std::string upper = rtl::UpperCase(declared);
  if (upper.find("INT") != std::string::npos) return MakeType(TypeFamily::Int);
  if (upper.find("REAL") != std::string::npos || upper.find("FLOA") != std::string::npos ||
      upper.find("DOUB") != std::string::npos)
    return MakeType(TypeFamily::Float);
  if (upper.find("BLOB") != std::string::npos) return MakeType(TypeFamily::Image);
  return UntypedExpressionType();
}

std::vector<TableColumn> ReadTableColumns(sqlite3* db, const std::string& table) {
  std::vector<TableColumn> columns;
  auto identity = IdentityOf(db, table);
  SqliteStatement info(db, "SELECT name, type, \"notnull\", pk, dflt_value FROM pragma_table_info(?)");
  info.Bind(1, Value::Text(table));
  while (info.Step()) {
    TableColumn column;
    column.name = info.Text(0);
    column.type = DeclaredType(info.Text(1));
    column.identity = identity && rtl::AnsiSameText(identity->column, column.name);
    // Key and identity columns never hold NULL on SQL Server.
    column.nullable = info.Column(2).integer == 0 && info.Column(3).integer == 0 && !column.identity;
    column.keyPosition = static_cast<int>(info.Column(3).integer);
    // SQL NULL means that no default was declared; a declared DEFAULT NULL arrives as the text
    // NULL.
    if (Value value = info.Column(4); !value.IsNull()) column.defaultValue = value.bytes;
    columns.push_back(std::move(column));
  }
  return columns;
}

}  // namespace sqlserver
