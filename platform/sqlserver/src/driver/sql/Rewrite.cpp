#include "driver/sql/Rewrite.h"

#include "driver/sql/Division.h"
#include "rtl/Cp1250.h"

namespace sqlserver::sql {

namespace {

bool IsDboQualifier(const Tokens& tokens, std::size_t i) {
  const Token& t = tokens[i];
  if (!t.IsName() || !rtl::SameText(t.Name(), "dbo")) return false;
  return i + 1 < tokens.size() && tokens[i + 1].IsSymbol(".");
}

}  // namespace

std::size_t SkipBlanks(const Tokens& tokens, std::size_t from) {
  while (from < tokens.size() && !tokens[from].IsSignificant()) ++from;
  return from;
}

std::string ToSqlite(const Tokens& original) {
  const Tokens tokens = RewriteDivisions(original);
  std::string text;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    if (IsDboQualifier(tokens, i)) {
      ++i;  // the "." as well
      continue;
    }
    if (t.IsWord("CLUSTERED") || t.IsWord("NONCLUSTERED")) continue;
    if (t.kind == TokenKind::QuotedName && t.text.front() == '[' && t.text.find("]]") != std::string::npos) {
      text += QuoteName(t.Name());  // SQLite's brackets cannot hold a "]"
      continue;
    }
    if (t.kind == TokenKind::String && t.national) {
      text += t.text.substr(1);
      continue;
    }
    text += t.text;
  }
  return text;
}

std::optional<ObjectName> ReadObjectName(const Tokens& tokens, std::size_t start) {
  std::size_t i = SkipBlanks(tokens, start);
  if (i >= tokens.size() || !tokens[i].IsName()) return std::nullopt;
  ObjectName result{tokens[i].Name(), i + 1};
  while (result.end + 1 < tokens.size() && tokens[result.end].IsSymbol(".") && tokens[result.end + 1].IsName()) {
    result.name = tokens[result.end + 1].Name();
    result.end += 2;
  }
  return result;
}

std::string LastNamePart(std::string_view qualified) {
  Tokens tokens = Tokenize(qualified);
  auto name = ReadObjectName(tokens, 0);
  return name ? name->name : std::string(qualified);
}

std::string QuoteName(std::string_view name) {
  std::string quoted = "\"";
  for (char c : name) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  return quoted + "\"";
}

std::string QuoteText(std::string_view text) {
  std::string quoted = "'";
  for (char c : text) {
    quoted += c;
    if (c == '\'') quoted += '\'';
  }
  return quoted + "'";
}

}  // namespace sqlserver::sql
