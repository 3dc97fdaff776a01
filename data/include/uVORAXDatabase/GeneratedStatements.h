// The INSERT, UPDATE and DELETE texts that a dataset prepares for posting, generated from the
// table-column list (the selected columns that belong to the table, in result order).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorax {

struct TTableColumnList {
  std::vector<std::string> Names;
  // Index in Names of the table's identity column, -1 when none was selected.
  int IdentityEntry = -1;
};

// "INSERT INTO t (a, b) VALUES (?, ?)" over every column but the identity column. A name that
// begins with a digit is written in brackets.
std::string InsertStatementText(std::string_view TableName, const TTableColumnList& Columns);

struct TUpdateStatement {
  std::string Text;           // "UPDATE t SET a=?, b=? WHERE key=?"
  std::int32_t KeyParam = 0;  // the key's parameter number: after every assignment
};

// One assignment per column that is neither the identity column nor PrimaryKey (compared by the
// name after the last ".", without regard to case a to z).
TUpdateStatement UpdateStatementText(std::string_view TableName, const TTableColumnList& Columns,
                                     std::string_view PrimaryKey);

// "DELETE FROM t WHERE key=?"
std::string DeleteStatementText(std::string_view TableName, std::string_view PrimaryKey);

}  // namespace vorax
