/*
 * Answers ODBC catalog calls with complete result sets built from SQLite's schema. Each List
 * function describes its result columns, finds the table or tables asked for, turns their columns
 * or indexes into rows and hands both to WholeResult. A row's values are matched to the
 * descriptions by position alone, so the two lists must change together. A schema other than "dbo"
 * or an unknown table yields the described columns with no rows, but the catalog name goes through
 * CheckCatalog before either is looked at.
 */
#include "driver/server/TableCatalog.h"

#include <algorithm>
#include <vector>

#include "driver/server/CatalogListing.h"
#include "driver/server/Database.h"
#include "driver/server/ObjectCatalog.h"
#include "driver/server/Session.h"
#include "driver/server/SqliteStatement.h"
#include "driver/server/TableColumns.h"
#include "driver/sql/Rewrite.h"
#include "rtl/Cp1250.h"

namespace sqlserver {

namespace {

// Describes every catalog column as nullable, including those that never hold NULL in the rows
// built here.
ColumnDescription Column(const char* name, TypeFamily family, int length = 0) {
  return ColumnDescription{name, MakeType(family, length), SQL_NULLABLE};
}
// The length of SQL Server's sysname, which is nvarchar(128).
ColumnDescription Name(const char* name) { return Column(name, TypeFamily::NVarChar, 128); }

Value Text(const std::string& text) { return Value::Text(text); }
Value Number(std::int64_t number) { return Value::Integer(number); }
template <typename T>
Value NumberOrNull(const std::optional<T>& number) {
  // The optional holds nothing where an attribute does not apply to the type; the client then sees
  // NULL rather than a misleading 0.
  return number ? Value::Integer(static_cast<std::int64_t>(*number)) : Value::Null();
}

// Decimal digits where SQL Server's driver gives them: exact numbers and dates.
std::optional<SQLSMALLINT> Digits(const ServerType& type) {
  // Approximate numbers, strings and binary types fall through to NULL.
  bool exact = type.IsInteger() || type.family == TypeFamily::Decimal || type.family == TypeFamily::Numeric;
  if (exact || type.IsDateTime()) return type.DecimalDigits();
  return std::nullopt;
}

// Tells the client how to read a precision: 2 for one counted in bits, 10 for one in decimal
// digits. Types that are not numbers have none.
std::optional<int> Radix(const ServerType& type) {
  if (type.IsApproximate()) return 2;
  if (type.IsInteger() || type.family == TypeFamily::Decimal || type.family == TypeFamily::Numeric) return 10;
  return std::nullopt;
}

// The ODBC subcode that tells a date from a timestamp. It is needed because SQL_DATA_TYPE reports
// SQL_DATETIME for both.
std::optional<SQLSMALLINT> DateTimeCode(const ServerType& type) {
  if (type.OdbcType() == SQL_TYPE_DATE) return SQL_CODE_DATE;
  if (type.OdbcType() == SQL_TYPE_TIMESTAMP) return SQL_CODE_TIMESTAMP;
  return std::nullopt;
}

// SQL Server names an identity column's type "int identity".
std::string TypeName(const TableColumn& column) {
  return column.type.TypeName() + (column.identity ? " identity" : "");
}

// The table a request names, as the database spells it; nothing when there is none in the
// current database's "dbo" schema.
std::optional<std::string> FindTable(Session& session, const std::optional<std::string>& catalog,
                                     const std::optional<std::string>& schema, const std::string& table) {
  CheckCatalog(session, catalog);
  // An absent or empty schema stands for "dbo". The name is compared as a whole here, whereas
  // ListColumns treats its schema as a pattern.
  if (schema && !schema->empty() && !rtl::AnsiSameText(*schema, kSchemaName)) return std::nullopt;
  // The stored spelling is returned because callers show it in their rows and use it for further
  // lookups. The kind of object is not tested, so whatever ListObjects gives can be found.
  for (const ObjectInfo& o : ListObjects(session.CurrentDatabase().Handle())) {
    if (rtl::AnsiSameText(o.name, table)) return o.name;
  }
  return std::nullopt;
}

// Keeps the primary key's columns in key order, which may differ from table order: with positions
// a=2, b=0, c=1 the result is c, a. It works on its own copy, so a caller can go on using the full
// list.
std::vector<TableColumn> KeyColumns(std::vector<TableColumn> columns) {
  std::erase_if(columns, [](const TableColumn& c) { return c.keyPosition == 0; });
  std::sort(columns.begin(), columns.end(),
            [](const TableColumn& a, const TableColumn& b) { return a.keyPosition < b.keyPosition; });
  return columns;
}

struct IndexColumn {
  std::string name;  // empty for an expression
  bool descending = false;
};

// An index with its columns in key order.
struct Index {
  std::string name;
  bool unique = false;
  std::vector<IndexColumn> columns;
};

// Reads the indexes first and then the columns of each one, reusing a single prepared statement
// for the second step. The indexes keep the order in which SQLite lists them.
std::vector<Index> ReadIndexes(sqlite3* db, const std::string& table) {
  std::vector<Index> indexes;
  SqliteStatement list(db, "SELECT name, \"unique\" FROM pragma_index_list(?1)");
  list.Bind(1, Value::Text(table));
  while (list.Step()) indexes.push_back(Index{list.Text(0), list.Column(1).integer != 0, {}});
  // index_xinfo tells the sort direction, which index_info does not, but it also lists columns
  // stored beside the key, such as the rowid. `key = 1` leaves those out, and seqno gives the
  // order within the key.
  SqliteStatement info(db, "SELECT name, \"desc\" FROM pragma_index_xinfo(?1) WHERE key = 1 ORDER BY seqno");
  for (Index& index : indexes) {
    // SQLite accepts a new binding only on a statement that has been reset, and the previous index
    // has just been stepped to its end.
    info.Reset();
    info.Bind(1, Value::Text(index.name));
    while (info.Step()) index.columns.push_back(IndexColumn{info.Text(0), info.Column(1).integer != 0});
  }
  return indexes;
}

}  // namespace

// Gives one row per matching column, ordered by table name and then by place in the table.
StatementResult ListColumns(Session& session, const ColumnsRequest& r) {
  std::vector<ColumnDescription> columns = {
      Name("TABLE_CAT"),
      Name("TABLE_SCHEM"),
      Name("TABLE_NAME"),
      Name("COLUMN_NAME"),
      Column("DATA_TYPE", TypeFamily::SmallInt),
      Name("TYPE_NAME"),
      Column("COLUMN_SIZE", TypeFamily::Int),
      Column("BUFFER_LENGTH", TypeFamily::Int),
      Column("DECIMAL_DIGITS", TypeFamily::SmallInt),
      Column("NUM_PREC_RADIX", TypeFamily::SmallInt),
      Column("NULLABLE", TypeFamily::SmallInt),
      Column("REMARKS", TypeFamily::VarChar, 254),
      Column("COLUMN_DEF", TypeFamily::NVarChar, 4000),
      Column("SQL_DATA_TYPE", TypeFamily::SmallInt),
      Column("SQL_DATETIME_SUB", TypeFamily::SmallInt),
      Column("CHAR_OCTET_LENGTH", TypeFamily::Int),
      Column("ORDINAL_POSITION", TypeFamily::Int),
      Column("IS_NULLABLE", TypeFamily::VarChar, 254),
  };
  CheckCatalog(session, r.catalog);
  std::vector<Row> rows;
  // There is only one schema, so its pattern is tested once and a mismatch ends the call before
  // any table is read. An empty pattern counts as absent here, while empty table and column
  // patterns do go to MatchesPattern.
  if (r.schema && !r.schema->empty() && !MatchesPattern(kSchemaName, *r.schema)) {
    return WholeResult(std::move(columns), std::move(rows));
  }
  sqlite3* db = session.CurrentDatabase().Handle();
  std::vector<ObjectInfo> objects = ListObjects(db);
  // Sorting the tables is enough for the result's order, because ReadTableColumns gives the
  // columns of each in table order.
  std::sort(objects.begin(), objects.end(),
            [](const ObjectInfo& a, const ObjectInfo& b) { return rtl::AnsiCompareText(a.name, b.name) < 0; });
  const std::string catalog = session.CatalogName();
  for (const ObjectInfo& object : objects) {
    if (r.table && !MatchesPattern(object.name, *r.table)) continue;
    std::vector<TableColumn> tableColumns = ReadTableColumns(db, object.name);
    // `i` also counts the columns that the pattern leaves out, so ORDINAL_POSITION stays the place
    // in the table: a request matching only the third column reports 3, not 1.
    for (std::size_t i = 0; i < tableColumns.size(); ++i) {
      const TableColumn& c = tableColumns[i];
      if (r.column && !MatchesPattern(c.name, *r.column)) continue;
      const ServerType& type = c.type;
      // Only character and binary types fill CHAR_OCTET_LENGTH; BUFFER_LENGTH takes the same
      // number for every type.
      const bool sized = type.IsCharacter() || type.IsBinary();
      const SQLSMALLINT nullable = c.nullable ? SQL_NULLABLE : SQL_NO_NULLS;
      // The values follow the descriptions above one by one. An identity column of type int, for
      // instance, gets the type name "int identity", radix 10, SQL_NO_NULLS and "NO". REMARKS is
      // always NULL.
      rows.push_back({Text(catalog), Text(std::string(kSchemaName)), Text(object.name), Text(c.name),
                      Number(type.OdbcType()), Text(TypeName(c)), Number(static_cast<std::int64_t>(type.ColumnSize())),
                      Number(type.OctetLength()), NumberOrNull(Digits(type)), NumberOrNull(Radix(type)),
                      Number(nullable), Value::Null(), c.defaultValue ? Text(*c.defaultValue) : Value::Null(),
                      Number(type.IsDateTime() ? SQL_DATETIME : type.OdbcType()), NumberOrNull(DateTimeCode(type)),
                      sized ? Number(type.OctetLength()) : Value::Null(), Number(static_cast<std::int64_t>(i + 1)),
                      Text(c.nullable ? "YES" : "NO")});
    }
  }
  return WholeResult(std::move(columns), std::move(rows));
}

// A table without a primary key gives no rows, just as an unknown table does.
StatementResult ListPrimaryKeys(Session& session, const TableRequest& r) {
  std::vector<ColumnDescription> columns = {Name("TABLE_CAT"),
                                            Name("TABLE_SCHEM"),
                                            Name("TABLE_NAME"),
                                            Name("COLUMN_NAME"),
                                            Column("KEY_SEQ", TypeFamily::SmallInt),
                                            Name("PK_NAME")};
  std::vector<Row> rows;
  if (auto table = FindTable(session, r.catalog, r.schema, r.table)) {
    // KeyColumns has sorted the columns, so KEY_SEQ rises from row to row. PK_NAME stays NULL for
    // every key.
    for (const TableColumn& c : KeyColumns(ReadTableColumns(session.CurrentDatabase().Handle(), *table))) {
      rows.push_back({Text(session.CatalogName()), Text(std::string(kSchemaName)), Text(*table), Text(c.name),
                      Number(c.keyPosition), Value::Null()});
    }
  }
  return WholeResult(std::move(columns), std::move(rows));
}

// Gives one row for the table itself and then one for each column of each index that passes the
// `uniqueOnly` filter.
StatementResult ListStatistics(Session& session, const TableRequest& r, bool uniqueOnly, bool ensure) {
  std::vector<ColumnDescription> columns = {
      Name("TABLE_CAT"),
      Name("TABLE_SCHEM"),
      Name("TABLE_NAME"),
      Column("NON_UNIQUE", TypeFamily::SmallInt),
      Name("INDEX_QUALIFIER"),
      Name("INDEX_NAME"),
      Column("TYPE", TypeFamily::SmallInt),
      Column("ORDINAL_POSITION", TypeFamily::SmallInt),
      Name("COLUMN_NAME"),
      Column("ASC_OR_DESC", TypeFamily::Char, 1),
      Column("CARDINALITY", TypeFamily::Int),
      Column("PAGES", TypeFamily::Int),
      Column("FILTER_CONDITION", TypeFamily::VarChar, 128),
  };
  std::vector<Row> rows;
  auto table = FindTable(session, r.catalog, r.schema, r.table);
  if (!table) return WholeResult(std::move(columns), std::move(rows));
  sqlite3* db = session.CurrentDatabase().Handle();
  const Value catalog = Text(session.CatalogName());
  const Value schema = Text(std::string(kSchemaName));
  Value cardinality = Value::Null();
  // Counting can mean reading through the whole table, so it is done only on request; otherwise
  // CARDINALITY is NULL.
  if (ensure) {
    // A table name cannot be bound as a parameter, so it is quoted into the text. count(*) yields
    // a row even for an empty table, which is why the result of Step is not tested.
    SqliteStatement count(db, "SELECT count(*) FROM " + std::string(sql::QuoteName(*table)));
    count.Step();
    cardinality = count.Column(0);
  }
  // The table's row comes first and is there even when no index follows. Fields that describe an
  // index are NULL in it.
  rows.push_back({catalog, schema, Text(*table), Value::Null(), Value::Null(), Value::Null(), Number(SQL_TABLE_STAT),
                  Value::Null(), Value::Null(), Value::Null(), cardinality, Value::Null(), Value::Null()});
  std::vector<Index> indexes = ReadIndexes(db, *table);
  std::erase_if(indexes, [&](const Index& index) { return uniqueOnly && !index.unique; });
  // Unique indexes go first because their NON_UNIQUE is SQL_FALSE, the lower value; within each
  // group the names decide. A unique "z" thus comes before a non-unique "a".
  std::sort(indexes.begin(), indexes.end(), [](const Index& a, const Index& b) {
    if (a.unique != b.unique) return a.unique;
    return a.name < b.name;
  });
  for (const Index& index : indexes) {
    // An index over several columns takes several rows with the same INDEX_NAME, and
    // ORDINAL_POSITION counts from 1 within that index.
    for (std::size_t i = 0; i < index.columns.size(); ++i) {
      const IndexColumn& c = index.columns[i];
      // NON_UNIQUE is the reverse of the flag kept in Index. INDEX_QUALIFIER carries the table
      // name, and an expression leaves COLUMN_NAME NULL.
      rows.push_back({catalog, schema, Text(*table), Number(index.unique ? SQL_FALSE : SQL_TRUE), Text(*table),
                      Text(index.name), Number(SQL_INDEX_OTHER), Number(static_cast<std::int64_t>(i + 1)),
                      c.name.empty() ? Value::Null() : Text(c.name), Text(c.descending ? "D" : "A"), Value::Null(),
                      Value::Null(), Value::Null()});
    }
  }
  return WholeResult(std::move(columns), std::move(rows));
}

// Finds the columns whose values pick out one row of the table, preferring the primary key to a
// unique index.
StatementResult ListSpecialColumns(Session& session, SQLUSMALLINT identifierType, const TableRequest& r,
                                   SQLUSMALLINT nullable) {
  std::vector<ColumnDescription> columns = {
      Column("SCOPE", TypeFamily::SmallInt),          Name("COLUMN_NAME"),
      Column("DATA_TYPE", TypeFamily::SmallInt),      Name("TYPE_NAME"),
      Column("COLUMN_SIZE", TypeFamily::Int),         Column("BUFFER_LENGTH", TypeFamily::Int),
      Column("DECIMAL_DIGITS", TypeFamily::SmallInt), Column("PSEUDO_COLUMN", TypeFamily::SmallInt),
  };
  std::vector<Row> rows;
  auto table = FindTable(session, r.catalog, r.schema, r.table);
  if (!table || identifierType != SQL_BEST_ROWID) return WholeResult(std::move(columns), std::move(rows));
  sqlite3* db = session.CurrentDatabase().Handle();
  const std::vector<TableColumn> tableColumns = ReadTableColumns(db, *table);
  std::vector<TableColumn> best = KeyColumns(tableColumns);
  // Without a primary key, the first unique index in SQLite's own order is taken, provided that
  // all its parts are plain columns.
  if (best.empty()) {
    for (const Index& index : ReadIndexes(db, *table)) {
      if (!index.unique) continue;
      std::vector<TableColumn> found;
      for (const IndexColumn& c : index.columns) {
        // Looks the index column up in the table to get its type and nullability. An expression
        // has an empty name and finds nothing.
        auto column = std::find_if(tableColumns.begin(), tableColumns.end(),
                                   [&](const TableColumn& t) { return rtl::AnsiSameText(t.name, c.name); });
        if (column != tableColumns.end()) found.push_back(*column);
      }
      // Column values alone cannot stand for an index with an expression in it: for (a, lower(b))
      // one of two parts is found, and the index is passed over.
      if (!found.empty() && found.size() == index.columns.size()) {
        best = std::move(found);
        break;
      }
    }
  }
  // Only a unique index can make this true, since ReadTableColumns reports key columns as not
  // nullable. With no columns at all it is false, and the result is empty anyway.
  const bool mayBeNull = std::any_of(best.begin(), best.end(), [](const TableColumn& c) { return c.nullable; });
  if (nullable == SQL_NO_NULLS && mayBeNull) best.clear();
  for (const TableColumn& c : best) {
    // A key finds its row for as long as the row exists.
    rows.push_back({Number(SQL_SCOPE_SESSION), Text(c.name), Number(c.type.OdbcType()), Text(TypeName(c)),
                    Number(static_cast<std::int64_t>(c.type.ColumnSize())), Number(c.type.OctetLength()),
                    NumberOrNull(Digits(c.type)), Number(SQL_PC_NOT_PSEUDO)});
  }
  return WholeResult(std::move(columns), std::move(rows));
}

}  // namespace sqlserver
