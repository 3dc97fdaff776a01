#include "SqlWords.h"

#include <cctype>

#include "rtl/Cp1250.h"

namespace vorax::sqlwords {

bool IsIdentifierChar(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 0x80 || std::isalnum(byte) != 0 || c == '_' || c == '@' || c == '#' || c == '$';
}

std::size_t FindWord(std::string_view Text, std::string_view Word) {
  if (Word.empty()) return std::string_view::npos;
  const std::string text = rtl::AnsiUpperCase(Text);
  const std::string word = rtl::AnsiUpperCase(Word);
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    const bool startsWord = at == 0 || !IsIdentifierChar(text[at - 1]);
    const std::size_t end = at + word.size();
    const bool endsWord = end == text.size() || !IsIdentifierChar(text[end]);
    if (startsWord && endsWord) return at;
  }
  return std::string_view::npos;
}

std::string NameKey(std::string_view Text) {
  std::string key;
  for (char c : Text) {
    if (c != '[' && c != ']') key += c;
  }
  return rtl::AnsiUpperCase(key);
}

bool TSqlScanner::Plain(std::string_view Text, std::size_t& i) {
  const char c = Text[i];
  const char next = i + 1 < Text.size() ? Text[i + 1] : '\0';
  if (inLiteral_) {
    // A doubled quote inside a literal closes and reopens it, which leaves the state right.
    if (c == '\'') inLiteral_ = false;
    return false;
  }
  if (inBrackets_) {
    if (c == ']' && next == ']') {
      ++i;
    } else if (c == ']') {
      inBrackets_ = false;
    }
    return false;
  }
  if (inComment_) {
    if (c == '*' && next == '/') {
      inComment_ = false;
      ++i;
    }
    return false;
  }
  if (c == '-' && next == '-') {
    const std::size_t lineEnd = Text.find('\n', i);
    i = lineEnd == std::string_view::npos ? Text.size() - 1 : lineEnd;
    return false;
  }
  if (c == '/' && next == '*') {
    inComment_ = true;
    ++i;
    return false;
  }
  if (c == '\'') inLiteral_ = true;
  if (c == '[') inBrackets_ = true;
  return !inLiteral_ && !inBrackets_;
}

}  // namespace vorax::sqlwords
