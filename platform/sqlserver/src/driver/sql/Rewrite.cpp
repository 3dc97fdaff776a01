/*
 * Renders T-SQL tokens as SQLite text and reads object names for the commands. ToSqlite rewrites
 * the divisions first and then walks the resulting tokens, dropping, changing or copying each.
 * ReadObjectName and DboObjectName share ReadQualifiedName but treat a foreign schema differently:
 * the first throws the server's error, the second returns nothing.
 */
#include "driver/sql/Rewrite.h"

#include "driver/Diagnostics.h"
#include "driver/sql/Division.h"
#include "rtl/Cp1250.h"

namespace sqlserver::sql {

namespace {

// The "." must follow directly, so a column or table that is itself named dbo is kept.
bool IsDboQualifier(const Tokens& tokens, std::size_t i) {
  const Token& t = tokens[i];
  if (!t.IsName() || !rtl::SameText(t.Name(), "dbo")) return false;
  return i + 1 < tokens.size() && tokens[i + 1].IsSymbol(".");
}

// The parts of a name as written: the last one, and the qualifier before it joined by ".".
struct QualifiedName {
  std::string name;
  std::string qualifier;
  std::size_t end = 0;
};

// For db.dbo.T the qualifier grows from "db" to "db.dbo" and the name ends as "T", with `end` five
// tokens after the first. The qualifier is then not plain "dbo", so both callers turn it down.
std::optional<QualifiedName> ReadQualifiedName(const Tokens& tokens, std::size_t start) {
  std::size_t i = SkipBlanks(tokens, start);
  if (i >= tokens.size() || !tokens[i].IsName()) return std::nullopt;
  QualifiedName result{tokens[i].Name(), "", i + 1};
  // A "." counts only with a name right after it; otherwise it is left unread and `end` points at
  // it.
  while (result.end + 1 < tokens.size() && tokens[result.end].IsSymbol(".") && tokens[result.end + 1].IsName()) {
    result.qualifier += (result.qualifier.empty() ? "" : ".") + result.name;
    result.name = tokens[result.end + 1].Name();
    result.end += 2;
  }
  return result;
}

}  // namespace

std::size_t SkipBlanks(const Tokens& tokens, std::size_t from) {
  while (from < tokens.size() && !tokens[from].IsSignificant()) ++from;
  return from;
}

std::string ToSqlite(const Tokens& original) {
  // Operand bounds are found on tokens, so this has to come before the text is put together.
  const Tokens tokens = RewriteDivisions(original);
  std::string text;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    if (IsDboQualifier(tokens, i)) {
      ++i;  // the "." as well
      continue;
    }
    if (t.IsWord("CLUSTERED") || t.IsWord("NONCLUSTERED")) continue;
    // Other bracketed names are copied as they are, since SQLite reads [name] itself.
    if (t.kind == TokenKind::QuotedName && t.text.front() == '[' && t.text.find("]]") != std::string::npos) {
      text += QuoteName(t.Name());  // SQLite's brackets cannot hold a "]"
      continue;
    }
    if (t.kind == TokenKind::String && t.national) {
      // Drops the leading N: N'abc' becomes 'abc'.
      text += t.text.substr(1);
      continue;
    }
    text += t.text;
  }
  return text;
}

std::optional<ObjectName> ReadObjectName(const Tokens& tokens, std::size_t start) {
  auto name = ReadQualifiedName(tokens, start);
  if (name && !name->qualifier.empty() && !rtl::SameText(name->qualifier, "dbo")) {
    throw ServerError("42000", 2760,
                      "The specified schema name \"" + name->qualifier +
                          "\" either does not exist or you do not have permission to use it.");
  }
  if (!name) return std::nullopt;
  return ObjectName{name->name, name->end};
}

std::optional<std::string> DboObjectName(std::string_view qualified) {
  Tokens tokens = Tokenize(qualified);
  auto name = ReadQualifiedName(tokens, 0);
  // Text that does not start with a name comes back unchanged, so an empty result means only a
  // foreign qualifier.
  if (!name) return std::string(qualified);
  if (!name->qualifier.empty() && !rtl::SameText(name->qualifier, "dbo")) return std::nullopt;
  return name->name;
}

std::string QuoteName(std::string_view name) {
  std::string quoted = "\"";
  for (char c : name) {
    quoted += c;
    // A quote inside the name is doubled so that it does not end the name: a"b becomes "a""b".
    if (c == '"') quoted += '"';
  }
  return quoted + "\"";
}

std::string QuoteText(std::string_view text) {
  std::string quoted = "'";
  for (char c : text) {
    quoted += c;
    // Doubled for the same reason: it's becomes 'it''s'.
    if (c == '\'') quoted += '\'';
  }
  return quoted + "'";
}

}  // namespace sqlserver::sql
