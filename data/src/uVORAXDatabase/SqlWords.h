// Small lexical pieces of the SQL text analysis: identifier characters, whole-word search, and a
// scanner that tells literals, bracketed names and comments from the rest of a text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vorax::sqlwords {

// Letters, digits, "_", "@", "#", "$" and every byte of the code page's upper half (its accented
// letters) continue an identifier.
bool IsIdentifierChar(char c);

// Position of the first occurrence of Word in Text as a whole word, compared without regard to
// case (code-page aware); npos when there is none.
std::size_t FindWord(std::string_view Text, std::string_view Word);

// Text without every "[" and "]", upper-cased (code-page aware): the form in which two spellings
// of one name compare equal.
std::string NameKey(std::string_view Text);

// Walks a text character by character, knowing whether each one stands inside a single-quoted
// literal, a bracketed name or a comment. The state carries over from one text to the next, so a
// literal or a /* */ comment may span lines; a "--" comment ends with its line.
class TSqlScanner {
 public:
  // True when Text[i] is ordinary SQL: neither inside nor delimiting a literal, a bracketed name
  // or a comment. Advances i past an escaped "]]", past the rest of a "--" comment's line and
  // past the second character of "/*" and "*/".
  bool Plain(std::string_view Text, std::size_t& i);
  // Inside a literal, a bracketed name or a /* */ comment at this point.
  bool Quoted() const { return inLiteral_ || inBrackets_ || inComment_; }

 private:
  bool inLiteral_ = false;
  bool inBrackets_ = false;
  bool inComment_ = false;
};

}  // namespace vorax::sqlwords
