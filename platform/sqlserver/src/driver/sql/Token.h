// The lexical pieces of a T-SQL batch.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sqlserver::sql {

enum class TokenKind {
  Word,        // keyword or plain name
  QuotedName,  // [name] or "name"
  String,      // 'text' (N'text' has national set)
  Number,
  Marker,  // ?
  Symbol,  // operators and punctuation
  Space,   // blanks and comments
};

struct Token {
  TokenKind kind = TokenKind::Space;
  std::string text;       // as written
  bool national = false;  // N'...'

  bool IsWord(std::string_view keyword) const;  // a Word equal to keyword, ignoring case
  bool IsSymbol(std::string_view symbol) const { return kind == TokenKind::Symbol && text == symbol; }
  bool IsName() const { return kind == TokenKind::Word || kind == TokenKind::QuotedName; }
  bool IsSignificant() const { return kind != TokenKind::Space; }
  // The name a Word or QuotedName stands for (brackets and doubled quotes removed).
  std::string Name() const;
  // The text of a String literal without quotes, doubled quotes made single.
  std::string StringValue() const;
};

using Tokens = std::vector<Token>;

// Splits a batch into tokens; an unterminated literal, quoted name or comment is a syntax error.
Tokens Tokenize(std::string_view batch);

// Joins tokens back into text.
std::string Join(const Tokens& tokens);

}  // namespace sqlserver::sql
