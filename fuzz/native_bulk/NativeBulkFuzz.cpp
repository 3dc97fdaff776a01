// A native-format data file as BULK INSERT reads it, into a table with a column of every type
// the format knows; the first byte of the input says whether the fixed-length columns allow
// NULL. A damaged file is refused whole; every datetime that comes out lies in datetime's range.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "driver/Diagnostics.h"
#include "driver/server/NativeBulkFile.h"
#include "driver/values/ValueText.h"

namespace {

using sqlserver::TableColumn;

std::vector<TableColumn> Columns(bool nullable) {
  std::vector<TableColumn> columns;
  for (const char* declared :
       {"int", "char(4)", "varchar(20)", "nvarchar(10)", "smallint", "tinyint", "bigint", "real", "float", "datetime",
        "smalldatetime", "uniqueidentifier", "bit", "text", "ntext", "binary(3)", "varbinary(8)", "image"}) {
    TableColumn column;
    column.name = declared;
    column.type = *sqlserver::ParseServerType(declared);
    column.nullable = nullable;
    columns.push_back(column);
  }
  return columns;
}

bool InDateTimeRange(const sqlserver::Value& value) {
  const auto parts = sqlserver::ParseDateTime(value.bytes);
  return parts && parts->year >= 1753 && parts->year <= 9999;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const std::vector<TableColumn> strict = Columns(false);
  static const std::vector<TableColumn> nullable = Columns(true);
  const std::vector<TableColumn>& columns = (data[0] & 1) != 0 ? nullable : strict;
  try {
    const auto rows =
        sqlserver::ReadNativeRows(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), columns);
    for (const sqlserver::Row& row : rows) {
      for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].type.family == sqlserver::TypeFamily::DateTime && !row[i].IsNull() && !InDateTimeRange(row[i]))
          std::abort();
      }
    }
  } catch (const sqlserver::SqlError&) {
    // A damaged file: the load stores nothing.
  }
  return 0;
}
