/*
 * Writes INSERT, UPDATE and DELETE texts for one table, with a ? marker for each value. Values
 * must be bound in the order of the column list, without the identity column, and the key of an
 * UPDATE comes last.
 */
#include "uVORAXDatabase/GeneratedStatements.h"

#include <cctype>
#include <cstddef>

#include "TarvikUtil.h"

namespace vorax {
namespace {

// A name that begins with a digit is not an identifier of its own.
std::string WrittenName(const std::string& Name) {
  // std::isdigit is undefined for negative values, hence the cast. "2nd" becomes "[2nd]".
  if (!Name.empty() && std::isdigit(static_cast<unsigned char>(Name.front())) != 0) return "[" + Name + "]";
  return Name;
}

}  // namespace

std::string InsertStatementText(std::string_view TableName, const TTableColumnList& Columns) {
  std::string names;
  std::string markers;
  for (std::size_t n = 0; n < Columns.Names.size(); ++n) {
    // Skipping here keeps names and markers in step: with Id as identity, Id, Name, City give
    // "(Name, City) VALUES (?, ?)".
    if (static_cast<int>(n) == Columns.IdentityEntry) continue;
    names.append(names.empty() ? "" : ", ").append(WrittenName(Columns.Names[n]));
    markers.append(markers.empty() ? "?" : ", ?");
  }
  return "INSERT INTO " + std::string(TableName) + " (" + names + ") VALUES (" + markers + ")";
}

TUpdateStatement UpdateStatementText(std::string_view TableName, const TTableColumnList& Columns,
                                     std::string_view PrimaryKey) {
  const std::string key = UpperLastSegment(PrimaryKey);
  std::string assignments;
  std::int32_t count = 0;
  for (std::size_t n = 0; n < Columns.Names.size(); ++n) {
    // The key is compared by last segment in upper case, so "dbo.T.Id" also excludes a column
    // "ID".
    if (static_cast<int>(n) == Columns.IdentityEntry || UpperLastSegment(Columns.Names[n]) == key) continue;
    assignments.append(count == 0 ? "" : ", ").append(WrittenName(Columns.Names[n])).append("=?");
    ++count;
  }
  if (count > 0) assignments.append(" ");
  // The extra one is the key's marker: two assigned columns give 3.
  return {"UPDATE " + std::string(TableName) + " SET " + assignments + "WHERE " + std::string(PrimaryKey) + "=?",
          count + 1};
}

std::string DeleteStatementText(std::string_view TableName, std::string_view PrimaryKey) {
  return "DELETE FROM " + std::string(TableName) + " WHERE " + std::string(PrimaryKey) + "=?";
}

}  // namespace vorax
