/*
 * Cuts a batch into tokens and recovers the plain value of quoted ones. Tokenize walks left to
 * right, choosing the kind from the next one or two characters, and keeps blanks and comments as
 * tokens, so the tokens cover the input without gaps and Join gives the same text back. Quotes
 * stay in the token text; Name and StringValue strip them on request.
 */
#include <cctype>

#include "driver/Diagnostics.h"
#include "driver/sql/Token.h"
#include "rtl/Cp1250.h"

namespace sqlserver::sql {

namespace {

// Names may start with @ or #, so @p and #t are one word; a byte from 0x80 up counts as a letter,
// which keeps non-ASCII names whole.
bool IsWordStart(unsigned char c) { return std::isalpha(c) || c == '_' || c == '@' || c == '#' || c >= 0x80; }
bool IsWordPart(unsigned char c) {
  return std::isalnum(c) || c == '_' || c == '@' || c == '#' || c == '$' || c >= 0x80;
}

SqlError Unclosed(std::string_view rest) {
  return ServerError("42000", 105, "Unclosed quotation mark after the character string '" + std::string(rest) + "'.");
}

// Position after a literal or quoted name that starts at `start` and ends with `close`,
// where a doubled close character stands for itself.
std::size_t EndOfQuoted(std::string_view s, std::size_t start, char close) {
  std::size_t i = start + 1;
  while (i < s.size()) {
    if (s[i] == close) {
      // For 'it''s' the pair at 3 and 4 is stepped over and the result is 7, just past the last
      // quote.
      if (i + 1 < s.size() && s[i + 1] == close) {
        i += 2;
        continue;
      }
      return i + 1;
    }
    ++i;
  }
  throw Unclosed(s.substr(start + 1));
}

}  // namespace

bool Token::IsWord(std::string_view keyword) const { return kind == TokenKind::Word && rtl::SameText(text, keyword); }

std::string Token::Name() const {
  if (kind != TokenKind::QuotedName) return text;
  char close = text.front() == '[' ? ']' : '"';
  std::string name;
  for (std::size_t i = 1; i + 1 < text.size(); ++i) {
    name += text[i];
    // Skips the second half of a doubled close character: [a]]b] gives a]b.
    if (text[i] == close) ++i;
  }
  return name;
}

std::string Token::StringValue() const {
  std::string value;
  // The opening part is N' for national text and a lone quote otherwise.
  std::size_t start = national ? 2 : 1;
  for (std::size_t i = start; i + 1 < text.size(); ++i) {
    value += text[i];
    if (text[i] == '\'') ++i;
  }
  return value;
}

Tokens Tokenize(std::string_view s) {
  Tokens tokens;
  std::size_t i = 0;
  // Takes the text from i up to end and moves i there, so end has to lie beyond i or the loop
  // would not advance.
  auto push = [&](TokenKind kind, std::size_t end, bool national = false) {
    tokens.push_back(Token{kind, std::string(s.substr(i, end - i)), national});
    i = end;
  };
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (std::isspace(c)) {
      std::size_t end = i;
      while (end < s.size() && std::isspace(static_cast<unsigned char>(s[end]))) ++end;
      push(TokenKind::Space, end);
    } else if (c == '-' && i + 1 < s.size() && s[i + 1] == '-') {
      // The newline is left for the next token, which is a blank too.
      std::size_t end = s.find('\n', i);
      push(TokenKind::Space, end == std::string_view::npos ? s.size() : end);
    } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
      std::size_t end = s.find("*/", i + 2);
      if (end == std::string_view::npos) throw ServerError("42000", 113, "Missing end comment mark '*/'.");
      push(TokenKind::Space, end + 2);
    } else if ((c == 'N' || c == 'n') && i + 1 < s.size() && s[i + 1] == '\'') {
      // Tested before plain words, or the N would become a word of its own.
      push(TokenKind::String, EndOfQuoted(s, i + 1, '\''), true);
    } else if (c == '\'') {
      push(TokenKind::String, EndOfQuoted(s, i, '\''));
    } else if (c == '[') {
      push(TokenKind::QuotedName, EndOfQuoted(s, i, ']'));
    } else if (c == '"') {
      push(TokenKind::QuotedName, EndOfQuoted(s, i, '"'));
    } else if (IsWordStart(c)) {
      std::size_t end = i + 1;
      while (end < s.size() && IsWordPart(static_cast<unsigned char>(s[end]))) ++end;
      push(TokenKind::Word, end);
    } else if (std::isdigit(c) ||
               (c == '.' && i + 1 < s.size() && std::isdigit(static_cast<unsigned char>(s[i + 1])))) {
      std::size_t end = i;
      while (end < s.size() && (std::isalnum(static_cast<unsigned char>(s[end])) || s[end] == '.')) {
        // An exponent may carry a sign: 1e-5.
        if ((s[end] == 'e' || s[end] == 'E') && end + 1 < s.size() && (s[end + 1] == '-' || s[end + 1] == '+')) ++end;
        ++end;
      }
      push(TokenKind::Number, end);
    } else if (c == '?') {
      push(TokenKind::Marker, i + 1);
    } else {
      // Compared through substr, which is cut short at the end of input, so a final < stays one
      // character.
      static constexpr std::string_view kTwoCharacter[] = {"<=", ">=", "<>", "!=", "!<", "!>", "||", "=="};
      std::size_t end = i + 1;
      for (std::string_view op : kTwoCharacter) {
        if (s.substr(i, 2) == op) end = i + 2;
      }
      push(TokenKind::Symbol, end);
    }
  }
  return tokens;
}

std::string Join(const Tokens& tokens) {
  std::string text;
  for (const Token& t : tokens) text += t.text;
  return text;
}

}  // namespace sqlserver::sql
