/*
 * Breaks a SELECT into the items of its select list and picks out the tables a statement names,
 * working on tokens rather than a full parse. SelectItems drops blanks, finds the outermost SELECT
 * and cuts at top-level commas; MakeItem then splits each piece into expression and alias. Both
 * scans count parentheses, so what stands inside a subquery or a call is not mistaken for part of
 * the outer statement.
 */
#include "driver/sql/SelectList.h"

#include "driver/sql/Rewrite.h"

namespace sqlserver::sql {

namespace {

// A closing parenthesis is left out because an alias may follow it: COUNT(*) total has one, while
// b in a + b or t.b is an operand.
bool IsOperator(const Token& t) { return t.kind == TokenKind::Symbol && !t.IsSymbol(")"); }

SelectItem MakeItem(Tokens tokens) {
  SelectItem item;
  std::size_t n = tokens.size();
  if (n >= 3 && tokens[n - 2].IsWord("AS") && tokens[n - 1].IsName()) {
    item.alias = tokens[n - 1].Name();
    tokens.resize(n - 2);
  } else if (n >= 2 && (tokens[n - 1].IsName() || tokens[n - 1].kind == TokenKind::String) &&
             !IsOperator(tokens[n - 2]) && !tokens[n - 2].IsWord("CASE") && !tokens[n - 1].IsWord("END")) {
    item.alias = tokens[n - 1].kind == TokenKind::String ? tokens[n - 1].StringValue() : tokens[n - 1].Name();
    tokens.resize(n - 1);
  } else if (n >= 3 && tokens[1].IsSymbol("=") && tokens[0].IsName()) {
    // T-SQL's "alias = expression".
    item.alias = tokens[0].Name();
    // Drops the alias and the equals sign: total = a + b keeps a + b.
    tokens.erase(tokens.begin(), tokens.begin() + 2);
  }
  item.expression = std::move(tokens);
  return item;
}

}  // namespace

bool SelectItem::IsStar() const {
  return !expression.empty() && expression.back().IsSymbol("*") &&
         (expression.size() == 1 || (expression.size() >= 2 && expression[expression.size() - 2].IsSymbol(".")));
}

std::vector<SelectItem> SelectItems(const Tokens& statement) {
  Tokens significant;
  for (const Token& t : statement) {
    if (t.IsSignificant()) significant.push_back(t);
  }
  std::size_t i = 0;
  // Skip to the SELECT of the outermost query (a WITH clause comes first).
  int depth = 0;
  // A SELECT inside WITH c AS (...) sits at depth 1 and is passed over. With no outer SELECT, i
  // runs off the end and the result is empty.
  while (i < significant.size() && !(depth == 0 && significant[i].IsWord("SELECT"))) {
    if (significant[i].IsSymbol("(")) ++depth;
    if (significant[i].IsSymbol(")")) --depth;
    ++i;
  }
  ++i;
  if (i < significant.size() && (significant[i].IsWord("DISTINCT") || significant[i].IsWord("ALL"))) ++i;
  if (i < significant.size() && significant[i].IsWord("TOP")) {
    i += 2;
    if (i < significant.size() && significant[i].IsWord("PERCENT")) ++i;
  }
  std::vector<SelectItem> items;
  Tokens current;
  depth = 0;
  for (; i < significant.size(); ++i) {
    const Token& t = significant[i];
    // Tested at depth 0, so the FROM of a subquery used as a column does not end the list.
    if (depth == 0 && (t.IsWord("FROM") || t.IsWord("INTO") || t.IsWord("WHERE") || t.IsWord("UNION") ||
                       t.IsWord("ORDER") || t.IsWord("GROUP"))) {
      break;
    }
    if (t.IsSymbol("(")) ++depth;
    if (t.IsSymbol(")")) --depth;
    if (depth == 0 && t.IsSymbol(",")) {
      items.push_back(MakeItem(std::move(current)));
      current.clear();
      continue;
    }
    current.push_back(t);
  }
  if (!current.empty()) items.push_back(MakeItem(std::move(current)));
  return items;
}

std::vector<std::string> ReferencedTables(const Tokens& statement) {
  std::vector<std::string> tables;
  int depth = 0;
  bool inFrom = false;
  for (std::size_t i = 0; i < statement.size(); ++i) {
    const Token& t = statement[i];
    if (!t.IsSignificant()) continue;
    if (t.IsSymbol("(")) ++depth;
    if (t.IsSymbol(")")) --depth;
    if (depth != 0) continue;
    // A comma introduces a table only within FROM; the commas of ORDER BY a, b do not.
    bool takesName =
        t.IsWord("FROM") || t.IsWord("JOIN") || t.IsWord("UPDATE") || t.IsWord("INTO") || (inFrom && t.IsSymbol(","));
    if (t.IsWord("FROM")) inFrom = true;
    if (t.IsWord("WHERE") || t.IsWord("GROUP") || t.IsWord("ORDER") || t.IsWord("SET") || t.IsWord("VALUES"))
      inFrom = false;
    if (!takesName) continue;
    // i + 1 counts in the unfiltered statement, blanks included. A table named twice is listed
    // twice.
    if (auto name = ReadObjectName(statement, i + 1)) tables.push_back(name->name);
  }
  return tables;
}

}  // namespace sqlserver::sql
