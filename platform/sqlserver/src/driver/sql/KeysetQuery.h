// The texts a keyset cursor runs for a SELECT whose rows are rows of one table: the query with
// each row's rowid as an extra last column (the keys, in result order), and the select list of
// one row found by its rowid.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "driver/sql/Token.h"

namespace sqlserver::sql {

class KeysetQuery {
 public:
  // The table the rows come from, as the query names it.
  const std::string& Table() const { return table_; }
  // The markers of the select list; the row text keeps them and numbers its key marker after them.
  int ListMarkers() const { return listMarkers_; }
  // SQLite texts; `key` is the name under which the table shows its rowid (a column of the
  // table may hide one of them).
  std::string KeysText(std::string_view key) const;
  std::string RowText(std::string_view key) const;

 private:
  friend std::optional<KeysetQuery> PlanKeyset(const Tokens& statement);
  std::string table_;
  int listMarkers_ = 0;
  std::string select_;     // "SELECT <list>"
  std::string source_;     // "<table> [[AS] alias]"
  std::string rest_;       // "FROM <source> [WHERE ...] [ORDER BY ...] [LIMIT ...]"
  std::string qualifier_;  // the alias or the table, quoted
};

// Nothing for a query whose rows are not rows of one table: a join, a table-valued function,
// grouping, DISTINCT, an aggregate or window function, a compound query, a WITH clause.
std::optional<KeysetQuery> PlanKeyset(const Tokens& statement);

}  // namespace sqlserver::sql
