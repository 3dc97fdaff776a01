/*
 * Decides whether the rows of a SELECT can be addressed by the rowid of one table, and builds the
 * two texts that do so. PlanKeyset reads the statement from left to right: the select list up to
 * FROM, the table with its alias, then the rest, and gives nothing at the first sign of another
 * kind of query. What it accepts is stored as ready SQLite pieces, to which KeysText and RowText
 * only add the key.
 */
#include "driver/sql/KeysetQuery.h"

#include <array>
#include <vector>

#include "driver/sql/Rewrite.h"

namespace sqlserver::sql {

namespace {

constexpr std::array kAggregates = {"COUNT",
                                    "SUM",
                                    "AVG",
                                    "MIN",
                                    "MAX",
                                    "TOTAL",
                                    "GROUP_CONCAT",
                                    "STRING_AGG",
                                    "JSON_GROUP_ARRAY",
                                    "JSON_GROUP_OBJECT"};
// Words that end a FROM clause's table or make it more than one table's rows.
constexpr std::array kClauseWords = {"WHERE",  "ORDER",   "LIMIT", "GROUP", "HAVING", "UNION",   "INTERSECT",
                                     "EXCEPT", "WINDOW",  "JOIN",  "INNER", "LEFT",   "RIGHT",   "FULL",
                                     "CROSS",  "NATURAL", "OUTER", "ON",    "USING",  "INDEXED", "NOT"};
// INNER, LEFT, RIGHT and FULL need no entry here, since the JOIN that follows them is found.
constexpr std::array kMoreThanOneTable = {"GROUP",  "HAVING", "UNION",   "INTERSECT", "EXCEPT",
                                          "WINDOW", "JOIN",   "NATURAL", "CROSS",     "DISTINCT"};

template <std::size_t N>
bool IsOneOf(const Token& t, const std::array<const char*, N>& words) {
  for (const char* word : words) {
    if (t.IsWord(word)) return true;
  }
  return false;
}

// The tokens with every blank run and comment as one blank, so that texts can be joined
// without a comment swallowing what follows.
Tokens WithoutComments(const Tokens& tokens) {
  Tokens result;
  for (const Token& t : tokens) {
    if (t.IsSignificant()) {
      result.push_back(t);
    } else if (!result.empty() && result.back().IsSignificant()) {
      // A blank is added only after a significant token, so leading blanks vanish and a run leaves
      // one.
      result.push_back(Token{TokenKind::Space, " ", false});
    }
  }
  return result;
}

// Renders the half-open range [begin, end), so neighbouring pieces can share an index without
// repeating a token.
std::string Piece(const Tokens& tokens, std::size_t begin, std::size_t end) {
  return ToSqlite(
      Tokens(tokens.begin() + static_cast<std::ptrdiff_t>(begin), tokens.begin() + static_cast<std::ptrdiff_t>(end)));
}

}  // namespace

std::optional<KeysetQuery> PlanKeyset(const Tokens& statement) {
  const Tokens s = WithoutComments(statement);
  std::size_t select = SkipBlanks(s, 0);
  // This also turns away a statement that opens with WITH.
  if (select >= s.size() || !s[select].IsWord("SELECT")) return std::nullopt;
  std::size_t first = SkipBlanks(s, select + 1);
  if (first < s.size() && (s[first].IsWord("DISTINCT") || s[first].IsWord("ALL") || s[first].IsWord("TOP")))
    return std::nullopt;

  // The select list, up to FROM at depth 0.
  KeysetQuery plan;
  // The depth keeps the FROM of a subquery in the list, as in "SELECT (SELECT b FROM u) FROM t",
  // from being taken for the outer one.
  int depth = 0;
  std::size_t from = s.size();
  for (std::size_t i = first; i < s.size(); ++i) {
    const Token& t = s[i];
    if (t.IsSymbol("(")) ++depth;
    if (t.IsSymbol(")")) --depth;
    if (depth == 0 && t.IsWord("FROM")) {
      from = i;
      break;
    }
    // Markers inside parentheses count too, since they stay in the list that RowText repeats.
    if (t.kind == TokenKind::Marker) ++plan.listMarkers_;
    if (t.IsWord("OVER")) return std::nullopt;
    // Only a name followed by "(" is an aggregate call, so a column called Total passes. The test
    // ignores the depth: an aggregate in a subquery of the list also refuses the query.
    if (IsOneOf(t, kAggregates)) {
      std::size_t next = SkipBlanks(s, i + 1);
      if (next < s.size() && s[next].IsSymbol("(")) return std::nullopt;
    }
  }
  if (from == s.size()) return std::nullopt;

  // One table, perhaps with an alias.
  auto name = ReadObjectName(s, from + 1);
  // A subquery after FROM starts with "(" and is no name. A table in a schema other than dbo does
  // not come back as nothing: ReadObjectName throws.
  if (!name) return std::nullopt;
  std::size_t sourceEnd = name->end;
  std::string qualifier = name->name;
  std::size_t next = SkipBlanks(s, sourceEnd);
  if (next < s.size() && s[next].IsWord("AS")) next = SkipBlanks(s, next + 1);
  // In "FROM t WHERE ..." the word after the table must not be taken for its alias.
  if (next < s.size() && s[next].IsName() && !IsOneOf(s[next], kClauseWords)) {
    // Once a table has an alias SQLite no longer accepts its own name as qualifier: "FROM Orders
    // o" gives the qualifier "o", while `table_` stays "Orders".
    qualifier = s[next].Name();
    sourceEnd = next + 1;
  }

  // Nothing after it that joins, groups or combines.
  depth = 0;
  for (std::size_t i = sourceEnd; i < s.size(); ++i) {
    const Token& t = s[i];
    if (t.IsSymbol("(")) {
      if (i == SkipBlanks(s, sourceEnd)) return std::nullopt;  // a table-valued function
      ++depth;
    }
    if (t.IsSymbol(")")) --depth;
    // Inside parentheses these are harmless: a subquery in WHERE may join or group while the outer
    // rows still come from one table.
    if (depth == 0 && (t.IsSymbol(",") || IsOneOf(t, kMoreThanOneTable))) return std::nullopt;
  }

  plan.table_ = name->name;
  plan.select_ = Piece(s, select, from);
  plan.source_ = Piece(s, SkipBlanks(s, from + 1), sourceEnd);
  plan.rest_ = Piece(s, from, s.size());
  plan.qualifier_ = QuoteName(qualifier);
  return plan;
}

// With the key "rowid", "SELECT a FROM t x WHERE a > 1" becomes SELECT a , "x".rowid FROM t x
// WHERE a > 1. The key is inserted unquoted.
std::string KeysetQuery::KeysText(std::string_view key) const {
  return select_ + ", " + qualifier_ + "." + std::string(key) + " " + rest_;
}

// The query's own WHERE and ORDER BY are left out, so the row is found by its key alone. SQLite
// numbers the plain "?" of the list from 1, so after two of them the key is ?3.
std::string KeysetQuery::RowText(std::string_view key) const {
  return select_ + " FROM " + source_ + " WHERE " + qualifier_ + "." + std::string(key) + " = ?" +
         std::to_string(listMarkers_ + 1);
}

}  // namespace sqlserver::sql
