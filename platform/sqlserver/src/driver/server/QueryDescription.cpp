/*
 * Works out the SQL Server types, names and nullability of a query's result columns and of a
 * command's parameter markers. A result column is described from the table column it comes from,
 * else from its declared type, else from its expression in the SELECT list, else as untyped. For
 * markers the code reads the tokens around each one to find the column it is compared with or
 * inserted into. Both look names up in a ColumnIndex over the tables that the statement names.
 */
#include "driver/server/QueryDescription.h"

#include <optional>

#include "driver/server/TableColumns.h"
#include "driver/sql/ExpressionType.h"
#include "driver/sql/Rewrite.h"
#include "driver/sql/SelectList.h"
#include "rtl/Cp1250.h"

namespace sqlserver {

namespace {

// The columns of the tables a statement names, looked up by column name.
class ColumnIndex {
 public:
  ColumnIndex(sqlite3* db, const sql::Tokens& statement) {
    for (const std::string& table : sql::ReferencedTables(statement)) {
      for (TableColumn& column : ReadTableColumns(db, table)) columns_.push_back(std::move(column));
    }
  }
  std::optional<TableColumn> Find(const std::string& name) const {
    // Goes by the bare column name: when two tables of the statement share one, the column of the
    // table listed first is found.
    for (const TableColumn& c : columns_) {
      if (rtl::AnsiSameText(c.name, name)) return c;
    }
    return std::nullopt;
  }

 private:
  std::vector<TableColumn> columns_;
};

std::optional<TableColumn> OriginColumn(sqlite3* db, sqlite3_stmt* prepared, int i) {
  const char* table = sqlite3_column_table_name(prepared, i);
  const char* origin = sqlite3_column_origin_name(prepared, i);
  // SQLite gives null for a column that is computed and not read straight from a table.
  if (table == nullptr || origin == nullptr) return std::nullopt;
  for (TableColumn& c : ReadTableColumns(db, table)) {
    if (rtl::AnsiSameText(c.name, origin)) return c;
  }
  return std::nullopt;
}

bool IsComparison(const sql::Token& t) {
  return t.IsSymbol("=") || t.IsSymbol("<>") || t.IsSymbol("!=") || t.IsSymbol("<") || t.IsSymbol(">") ||
         t.IsSymbol("<=") || t.IsSymbol(">=") || t.IsSymbol("!<") || t.IsSymbol("!>") || t.IsWord("LIKE");
}

// The column that a (possibly qualified) name ending at index `last` names.
std::optional<std::string> NameEndingAt(const sql::Tokens& s, std::size_t last) {
  // NULL is a literal here and names no column.
  if (!s[last].IsName() || s[last].IsWord("NULL")) return std::nullopt;
  return s[last].Name();
}

// The column that a (possibly qualified) name starting at index `first` names.
std::optional<std::string> NameStartingAt(const sql::Tokens& s, std::size_t first) {
  // Steps over each dot and the name behind it, two tokens at a time: from dbo in "dbo.T.a" to T
  // and then to a, the part that names the column.
  std::size_t last = first;
  while (last + 2 < s.size() && s[last + 1].IsSymbol(".") && s[last + 2].IsName()) last += 2;
  return NameEndingAt(s, last);
}

}  // namespace

std::vector<ColumnDescription> DescribeResultColumns(sqlite3* db, sqlite3_stmt* prepared, const sql::Command& command,
                                                     int count) {
  ColumnIndex index(db, command.tokens);
  std::vector<sql::SelectItem> items = sql::SelectItems(command.tokens);
  // A caller passes a count to leave out columns at the end, such as the key that a keyset query
  // adds after the result's own.
  if (count < 0) count = sqlite3_column_count(prepared);
  // Item i describes column i only if the numbers match and no item is a star. The star needs its
  // own test: SELECT * on a table of one column has one item and one column, yet the item holds no
  // expression to infer from.
  bool aligned = static_cast<int>(items.size()) == count;
  for (const sql::SelectItem& item : items) aligned = aligned && !item.IsStar();
  sql::ColumnTypeLookup lookup = [&](const std::string& name) -> std::optional<ServerType> {
    if (auto column = index.Find(name)) return column->type;
    return std::nullopt;
  };

  std::vector<ColumnDescription> columns;
  for (int i = 0; i < count; ++i) {
    ColumnDescription d;
    const char* declared = sqlite3_column_decltype(prepared, i);
    auto origin = OriginColumn(db, prepared, i);
    const sql::SelectItem* item = aligned ? &items[static_cast<std::size_t>(i)] : nullptr;
    // The origin comes first because it alone also tells whether the column can be NULL; the other
    // sources set only the type.
    if (origin) {
      d.type = origin->type;
      d.nullable = static_cast<SQLSMALLINT>(origin->nullable ? SQL_NULLABLE : SQL_NO_NULLS);
    } else if (declared != nullptr) {
      d.type = DeclaredType(declared);
    } else if (auto inferred = item ? sql::InferExpressionType(item->expression, lookup) : std::nullopt) {
      d.type = *inferred;
    } else {
      d.type = UntypedExpressionType();
    }
    // SQL Server leaves an expression without alias unnamed.
    bool named = origin.has_value() || declared != nullptr || (item != nullptr && item->alias.has_value());
    // For an expression without alias SQLite would offer a name of its own, so COUNT(*) is given
    // an empty name instead.
    d.name = named ? sqlite3_column_name(prepared, i) : "";
    columns.push_back(std::move(d));
  }
  return columns;
}

std::vector<ParameterDescription> DescribeMarkers(sqlite3* db, const sql::Command& command) {
  ColumnIndex index(db, command.tokens);
  // Only significant tokens are kept, so that i - 1 and i + 1 below are a marker's real
  // neighbours.
  sql::Tokens s;
  for (const sql::Token& t : command.tokens) {
    if (t.IsSignificant()) s.push_back(t);
  }
  // INSERT INTO t (a, b) VALUES (?, ?): the n-th value belongs to the n-th column.
  std::vector<std::string> insertColumns;
  // The size of the list means that there is no VALUES: no index is greater, so the insert rules
  // below stay off, as for INSERT ... SELECT.
  std::size_t valuesAt = s.size();
  if (command.kind == sql::CommandKind::Insert) {
    std::size_t i = 0;
    while (i < s.size() && !s[i].IsSymbol("(") && !s[i].IsWord("VALUES")) ++i;
    // Without a column list insertColumns stays empty, and the markers of the VALUES rows are not
    // matched by position.
    if (i < s.size() && s[i].IsSymbol("(")) {
      for (++i; i < s.size() && !s[i].IsSymbol(")"); ++i) {
        if (s[i].IsName()) insertColumns.push_back(s[i].Name());
      }
    }
    // Goes on from where the column list ended, so a column in it cannot be taken for the keyword.
    for (; i < s.size(); ++i) {
      if (s[i].IsWord("VALUES")) {
        valuesAt = i;
        break;
      }
    }
  }

  std::vector<ParameterDescription> markers;
  std::size_t valueIndex = 0;
  int depth = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i].IsSymbol("(") && ++depth == 1 && i > valuesAt) valueIndex = 0;  // each VALUES row starts again
    if (s[i].IsSymbol(")")) --depth;
    // Only commas directly inside a row's parentheses count. In VALUES (?, f(?, 2), ?) the comma
    // within f is at depth 2, so the last marker has index 2 and belongs to the third column.
    if (i > valuesAt && depth == 1 && s[i].IsSymbol(",")) ++valueIndex;
    if (s[i].kind != sql::TokenKind::Marker) continue;
    std::optional<std::string> column;
    // The place in a VALUES row is tried first, then the name before the marker as in "a = ?",
    // then the name after it as in "? < a".
    if (i > valuesAt && valueIndex < insertColumns.size()) {
      column = insertColumns[valueIndex];
    } else if (i >= 2 && IsComparison(s[i - 1])) {
      column = NameEndingAt(s, i - 2);
    } else if (i + 2 < s.size() && IsComparison(s[i + 1])) {
      column = NameStartingAt(s, i + 2);
    }
    // Stays like this when no column was found for the marker or the name is in none of the
    // statement's tables.
    ParameterDescription d{UntypedExpressionType(), SQL_NULLABLE};
    if (column) {
      if (auto found = index.Find(*column))
        d = ParameterDescription{found->type, static_cast<SQLSMALLINT>(found->nullable ? SQL_NULLABLE : SQL_NO_NULLS)};
    }
    // Each marker adds one entry, known or not, so the entries keep the order of the markers in
    // the text.
    markers.push_back(d);
  }
  return markers;
}

}  // namespace sqlserver
