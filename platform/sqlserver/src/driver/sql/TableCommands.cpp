/*
 * Reads the table names, and for BULK INSERT the file path, out of three kinds of statement.
 * AfterKeywords checks the fixed opening words, ReadObjectName takes a name, and SkipBlanks steps
 * to the next token that matters, with i as the running position. Parsing is strict: a missing
 * piece or text left over throws a server error instead of giving a partial result.
 */
#include "driver/sql/TableCommands.h"

#include "driver/Diagnostics.h"
#include "driver/sql/Rewrite.h"
#include "rtl/Cp1250.h"

namespace sqlserver::sql {

namespace {

SqlError SyntaxNear(const Tokens& tokens, std::size_t i, const std::string& fallback) {
  // Past the end there is no token to quote, so the message names the fallback, usually the word
  // before the gap.
  return ServerError("42000", 102, "Incorrect syntax near '" + (i < tokens.size() ? tokens[i].text : fallback) + "'.");
}

// Index of the significant token after the leading keywords.
std::size_t AfterKeywords(const Tokens& tokens, std::initializer_list<std::string_view> keywords) {
  std::size_t i = 0;
  for (std::string_view k : keywords) {
    i = SkipBlanks(tokens, i);
    if (i >= tokens.size() || !tokens[i].IsWord(k)) throw SyntaxNear(tokens, i, std::string(k));
    ++i;
  }
  // This is the position right after the last keyword, which may hold a blank, so callers must not
  // assume that a name starts here.
  return i;
}

}  // namespace

std::string TruncateTarget(const Tokens& tokens) {
  std::size_t i = AfterKeywords(tokens, {"TRUNCATE", "TABLE"});
  auto name = ReadObjectName(tokens, i);
  if (!name) throw SyntaxNear(tokens, SkipBlanks(tokens, i), "TABLE");
  if (std::size_t rest = SkipBlanks(tokens, name->end); rest < tokens.size()) throw SyntaxNear(tokens, rest, "");
  return name->name;
}

std::vector<std::string> DropTargets(const Tokens& tokens) {
  std::size_t i = AfterKeywords(tokens, {"DROP", "TABLE"});
  std::size_t j = SkipBlanks(tokens, i);
  // Matching again from the start makes EXISTS compulsory after IF: DROP TABLE IF t is a syntax
  // error.
  if (j < tokens.size() && tokens[j].IsWord("IF")) i = AfterKeywords(tokens, {"DROP", "TABLE", "IF", "EXISTS"});
  std::vector<std::string> names;
  while (true) {
    auto name = ReadObjectName(tokens, i);
    if (!name) throw SyntaxNear(tokens, SkipBlanks(tokens, i), "TABLE");
    names.push_back(name->name);
    i = SkipBlanks(tokens, name->end);
    if (i >= tokens.size()) break;
    // Only a comma may follow a name, and the next pass then requires another name.
    if (!tokens[i].IsSymbol(",")) throw SyntaxNear(tokens, i, "");
    ++i;
  }
  return names;
}

BulkInsertPlan PlanBulkInsert(const Tokens& tokens) {
  std::size_t i = AfterKeywords(tokens, {"BULK", "INSERT"});
  auto name = ReadObjectName(tokens, i);
  if (!name) throw SyntaxNear(tokens, SkipBlanks(tokens, i), "INSERT");
  BulkInsertPlan plan;
  plan.table = name->name;
  i = SkipBlanks(tokens, name->end);
  if (i >= tokens.size() || !tokens[i].IsWord("FROM")) throw SyntaxNear(tokens, i, plan.table);
  i = SkipBlanks(tokens, i + 1);
  if (i >= tokens.size() || tokens[i].kind != TokenKind::String) throw SyntaxNear(tokens, i, "FROM");
  plan.path = tokens[i].StringValue();
  i = SkipBlanks(tokens, i + 1);

  bool native = false;
  if (i < tokens.size()) {
    if (!tokens[i].IsWord("WITH")) throw SyntaxNear(tokens, i, "");
    i = SkipBlanks(tokens, i + 1);
    if (i >= tokens.size() || !tokens[i].IsSymbol("(")) throw SyntaxNear(tokens, i, "WITH");
    while (true) {
      // i stands on the opening parenthesis in the first pass and on a comma in later ones, so one
      // step passes either.
      i = SkipBlanks(tokens, i + 1);
      if (i >= tokens.size() || tokens[i].kind != TokenKind::Word) throw SyntaxNear(tokens, i, "(");
      // The reference stays good while i moves on, since tokens is not changed here.
      const Token& option = tokens[i];
      if (!option.IsWord("DATAFILETYPE")) {
        throw ServerError("42000", 4866, "The bulk load option '" + option.text + "' is not supported by this server.");
      }
      i = SkipBlanks(tokens, i + 1);
      if (i >= tokens.size() || !tokens[i].IsSymbol("=")) throw SyntaxNear(tokens, i, option.text);
      i = SkipBlanks(tokens, i + 1);
      if (i >= tokens.size() || tokens[i].kind != TokenKind::String) throw SyntaxNear(tokens, i, "=");
      if (!rtl::SameText(tokens[i].StringValue(), "native")) {
        throw ServerError(
            "42000", 4866,
            "DATAFILETYPE '" + tokens[i].StringValue() + "' is not supported by this server; use 'native'.");
      }
      native = true;
      i = SkipBlanks(tokens, i + 1);
      if (i < tokens.size() && tokens[i].IsSymbol(",")) continue;
      if (i >= tokens.size() || !tokens[i].IsSymbol(")")) throw SyntaxNear(tokens, i, "WITH");
      break;
    }
    if (std::size_t rest = SkipBlanks(tokens, i + 1); rest < tokens.size()) throw SyntaxNear(tokens, rest, "");
  }
  // The option loop ends either by throwing or with native set, so this fires for a statement
  // without a WITH clause.
  if (!native) {
    throw ServerError("42000", 4866, "Only DATAFILETYPE = 'native' bulk loads are supported by this server.");
  }
  return plan;
}

}  // namespace sqlserver::sql
