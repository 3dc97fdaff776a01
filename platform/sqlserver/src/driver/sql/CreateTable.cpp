/*
 * Turns the tokens of a CREATE TABLE into one SQLite statement and, when a column has IDENTITY,
 * that column's name, seed and step. PlanCreateTable finds the table name and the column list,
 * cuts the list at its outer commas and passes each piece to RewriteElement, which drops or
 * changes tokens and renders the rest through ToSqlite. The pieces share the plan's `identity`,
 * which is how a second IDENTITY column is noticed. Malformed input ends in a thrown SqlError, so
 * a caller gets a whole plan or none. Helpers that take an index by reference leave it just past
 * what they read.
 */
#include "driver/sql/CreateTable.h"

#include <charconv>

#include "driver/Diagnostics.h"
#include "driver/sql/Rewrite.h"

namespace sqlserver::sql {

namespace {

SqlError SyntaxNear(const std::string& text) {
  return ServerError("42000", 102, "Incorrect syntax near '" + text + "'.");
}

// The sign is a token of its own, and blanks may stand before it and between it and the digits. On
// success `i` is just past the number.
std::int64_t ReadInteger(const Tokens& tokens, std::size_t& i) {
  i = SkipBlanks(tokens, i);
  bool negative = false;
  if (i < tokens.size() && (tokens[i].IsSymbol("-") || tokens[i].IsSymbol("+"))) {
    negative = tokens[i].IsSymbol("-");
    i = SkipBlanks(tokens, i + 1);
  }
  if (i >= tokens.size() || tokens[i].kind != TokenKind::Number)
    throw SyntaxNear(i < tokens.size() ? tokens[i].text : "IDENTITY");
  std::int64_t value = 0;
  const std::string& digits = tokens[i].text;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Both tests are needed: `ec` reports digits too large for 64 bits, and `end` shows a token read
  // only in part, such as "1.5", where from_chars stops at the ".".
  if (ec != std::errc() || end != digits.data() + digits.size()) throw SyntaxNear(digits);
  ++i;
  return negative ? -value : value;
}

// When the tokens run out there is nothing to quote in the error, so it names the expected symbol
// instead.
void Expect(const Tokens& tokens, std::size_t& i, std::string_view symbol) {
  i = SkipBlanks(tokens, i);
  if (i >= tokens.size() || !tokens[i].IsSymbol(symbol))
    throw SyntaxNear(i < tokens.size() ? tokens[i].text : std::string(symbol));
  ++i;
}

// An element that opens with one of these words is a table constraint, so RewriteElement leaves
// its IDENTITY, DEFAULT and type-name handling off for it.
bool IsConstraintStart(const Token& t) {
  return t.IsWord("CONSTRAINT") || t.IsWord("PRIMARY") || t.IsWord("UNIQUE") || t.IsWord("FOREIGN") ||
         t.IsWord("CHECK") || t.IsWord("INDEX");
}

// Index of the ")" that closes the "(" at `open`.
std::size_t MatchingParen(const Tokens& tokens, std::size_t open) {
  // The "(" at `open` takes the depth to 1, so 0 is first reached at its partner: "(a(b)c)" goes
  // 1, 2, 1, 0.
  int depth = 0;
  for (std::size_t i = open; i < tokens.size(); ++i) {
    if (tokens[i].IsSymbol("(")) ++depth;
    if (tokens[i].IsSymbol(")") && --depth == 0) return i;
  }
  throw SyntaxNear("(");
}

// One element of the column list, rewritten: storage options (WITH (...), ON [filegroup])
// dropped, a bracketed type name unbracketed, and for the identity column its IDENTITY
// clause and NOT NULL taken out (the stand-in fills the value after the row is stored).
std::string RewriteElement(const Tokens& element, std::optional<IdentitySpec>& identity) {
  std::size_t first = SkipBlanks(element, 0);
  // An empty or blank element, as after the comma in "(a int, )", has no first token to classify.
  if (first >= element.size()) return ToSqlite(element);
  bool isColumn = !IsConstraintStart(element[first]);
  Tokens kept;
  bool isIdentity = false;
  // In a column the second significant token is the type, as in "[a] [int]".
  std::size_t typeIndex = SkipBlanks(element, first + 1);
  for (std::size_t i = 0; i < element.size(); ++i) {
    const Token& t = element[i];
    if (isColumn && t.IsWord("IDENTITY")) {
      // `identity` outlives this element, so a value here was set by an earlier column or by an
      // earlier IDENTITY in this one.
      if (identity)
        throw ServerError(
            "42000", 2744,
            "Multiple identity columns specified for table. Only one identity column per table is allowed.");
      IdentitySpec spec;
      spec.column = element[first].Name();
      std::size_t j = SkipBlanks(element, i + 1);
      if (j < element.size() && element[j].IsSymbol("(")) {
        ++j;
        spec.seed = ReadInteger(element, j);
        Expect(element, j, ",");
        spec.step = ReadInteger(element, j);
        Expect(element, j, ")");
        if (spec.step == 0)
          throw ServerError("42000", 2749, "Identity column '" + spec.column + "' must have a non-zero increment.");
      } else {
        // Without "(seed, step)" the spec keeps its defaults 1 and 1, and `j` goes back so that
        // the blanks after IDENTITY are kept.
        j = i + 1;
      }
      identity = spec;
      isIdentity = true;
      // The loop's own ++i then lands on `j`, the first token after the clause.
      i = j - 1;
      continue;
    }
    if (t.IsWord("WITH")) {
      std::size_t j = SkipBlanks(element, i + 1);
      if (j < element.size() && element[j].IsSymbol("(")) {
        i = MatchingParen(element, j);
        continue;
      }
    }
    if (t.IsWord("ON")) {
      std::size_t j = SkipBlanks(element, i + 1);
      // A foreign key's ON DELETE and ON UPDATE must survive; ON before another name places
      // storage and goes together with that name.
      if (j < element.size() && element[j].IsName() && !element[j].IsWord("DELETE") && !element[j].IsWord("UPDATE")) {
        i = j;
        continue;
      }
    }
    if (isColumn && t.IsWord("DEFAULT")) {
      // DEFAULT GETDATE(): SQLite takes a function call as default only in parentheses.
      std::size_t call = SkipBlanks(element, i + 1);
      std::size_t open = SkipBlanks(element, call + 1);
      // Only a word followed by "(" is wrapped. DEFAULT 0 and the already parenthesized DEFAULT
      // (0) fall through and are copied token by token.
      if (call < element.size() && element[call].kind == TokenKind::Word && open < element.size() &&
          element[open].IsSymbol("(")) {
        std::size_t close = MatchingParen(element, open);
        kept.push_back(t);
        // The blank is part of this token because those after DEFAULT are skipped: DEFAULT
        // GETDATE() becomes DEFAULT (GETDATE()).
        kept.push_back(Token{TokenKind::Symbol, " (", false});
        kept.insert(kept.end(), element.begin() + static_cast<long>(call),
                    element.begin() + static_cast<long>(close) + 1);
        kept.push_back(Token{TokenKind::Symbol, ")", false});
        i = close;
        continue;
      }
    }
    // As a plain word, a type written [INTEGER] is also seen by the INTEGER test below.
    if (isColumn && i == typeIndex && t.kind == TokenKind::QuotedName) {
      kept.push_back(Token{TokenKind::Word, t.Name(), false});
      continue;
    }
    kept.push_back(t);
  }
  if (isIdentity) {
    // The rowid alias would number the rows itself; keep the column a plain integer column.
    if (std::size_t k = SkipBlanks(kept, SkipBlanks(kept, 0) + 1); k < kept.size() && kept[k].IsWord("INTEGER")) {
      // SQLite makes a rowid alias only of a primary key typed exactly INTEGER; "int" keeps the
      // integer affinity without that effect.
      kept[k].text = "int";
    }
    // NOT NULL may stand before or after IDENTITY, so it is removed in a second pass over the
    // finished element. Left in, it would make SQLite refuse a row stored before its number is
    // filled in.
    Tokens withoutNotNull;
    for (std::size_t i = 0; i < kept.size(); ++i) {
      std::size_t next = SkipBlanks(kept, i + 1);
      if (kept[i].IsWord("NOT") && next < kept.size() && kept[next].IsWord("NULL")) {
        i = next;
        continue;
      }
      withoutNotNull.push_back(kept[i]);
    }
    kept = std::move(withoutNotNull);
  }
  return ToSqlite(kept);
}

}  // namespace

// The first two significant tokens are passed over without being compared with CREATE and TABLE,
// so the caller must already have classified the statement.
CreateTablePlan PlanCreateTable(const Tokens& tokens) {
  std::size_t i = SkipBlanks(tokens, 0);  // CREATE
  i = SkipBlanks(tokens, i + 1);          // TABLE
  auto name = ReadObjectName(tokens, i + 1);
  if (!name) throw SyntaxNear("TABLE");
  CreateTablePlan plan;
  plan.table = name->name;
  std::size_t open = SkipBlanks(tokens, name->end);
  if (open >= tokens.size() || !tokens[open].IsSymbol("("))
    throw SyntaxNear(open < tokens.size() ? tokens[open].text : plan.table);
  std::size_t close = MatchingParen(tokens, open);

  std::string text = "CREATE TABLE " + QuoteName(plan.table) + " (";
  Tokens element;
  int depth = 0;
  bool firstElement = true;
  // Renders the collected element and empties it for the next one. The comma goes before each
  // element except the first.
  auto flush = [&] {
    if (!firstElement) text += ",";
    text += RewriteElement(element, plan.identity);
    element.clear();
    firstElement = false;
  };
  for (std::size_t k = open + 1; k < close; ++k) {
    const Token& t = tokens[k];
    if (t.IsSymbol("(")) ++depth;
    if (t.IsSymbol(")")) --depth;
    // The depth is counted from inside the column list, so "a decimal(10,2), b int" is cut once,
    // at the second comma.
    if (depth == 0 && t.IsSymbol(",")) {
      flush();
      continue;
    }
    element.push_back(t);
  }
  // No comma follows the last element, so it is still waiting here.
  flush();
  text += ")";
  // What follows the column list (ON [PRIMARY], TEXTIMAGE_ON ...) places storage; dropped.
  plan.sqliteText = std::move(text);
  return plan;
}

}  // namespace sqlserver::sql
