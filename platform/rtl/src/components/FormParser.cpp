/*
 * Turns the text of a form resource into a tree of object, property and value nodes, checking
 * syntax only: class and property names are not looked up here. The lexer cuts tokens on demand
 * and the parser descends recursively with one token of lookahead, so a parse method starts on the
 * first token of its construct and leaves the current one just past it. Errors leave as EReadError
 * with the resource name and a line, and no partial tree is returned. Both classes refer to the
 * caller's text and name, which must outlive them.
 */
#include "FormParser.h"

#include <charconv>
#include <cstdlib>

#include "rtl/Cp1250.h"
#include "rtl/FormReader.h"

namespace rtl::form {

namespace {

// Type decides which of the value fields counts; the others keep their defaults. A default token
// means the end of the text, and Next keeps returning it once the input is used up.
struct Token {
  enum class Type { End, Identifier, Integer, Float, String, Symbol };
  Type type = Type::End;
  int line = 1;
  std::string text;  // Identifier, String
  std::int64_t integer = 0;
  double real = 0;
  char symbol = 0;
};

bool IsIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

class Lexer {
 public:
  Lexer(std::string_view text, const std::string& resourceName) : text_(text), resourceName_(resourceName) {}

  [[noreturn]] void Fail(int line, const std::string& problem) const {
    throw EReadError(resourceName_, line, "", problem);
  }

  // The first character alone picks the kind of token. The line is taken after the blanks, so it
  // is where the token starts, not where the previous one ended.
  Token Next() {
    SkipBlanks();
    Token token;
    token.line = line_;
    if (pos_ >= text_.size()) return token;
    const char c = text_[pos_];
    if (IsIdentStart(c)) {
      token.type = Token::Type::Identifier;
      const std::size_t start = pos_;
      while (pos_ < text_.size() && (IsIdentStart(text_[pos_]) || IsDigit(text_[pos_]))) ++pos_;
      token.text = std::string(text_.substr(start, pos_ - start));
    } else if (IsDigit(c)) {
      ReadNumber(token);
    } else if (c == '$') {
      ReadHex(token);
    } else if (c == '\'' || c == '#') {
      ReadString(token);
    } else if (std::string_view("=:[](),<>+-.").find(c) != std::string_view::npos) {
      token.type = Token::Type::Symbol;
      token.symbol = c;
      ++pos_;
    } else {
      Fail(line_, "Invalid character #" + std::to_string(static_cast<unsigned char>(c)));
    }
    return token;
  }

 private:
  void SkipBlanks() {
    // The cast matters where char is signed: bytes from 128 up would be negative and pass for
    // blanks.
    while (pos_ < text_.size() && static_cast<unsigned char>(text_[pos_]) <= ' ') {
      if (text_[pos_] == '\n') ++line_;
      ++pos_;
    }
  }

  // A dot or an exponent belongs to the number only when digits follow. So 1.5e-3 is one Float,
  // while 12.x gives the Integer 12, a dot and an identifier, and 2e gives 2 and the identifier e.
  // A sign in front is a token of its own.
  void ReadNumber(Token& token) {
    const std::size_t start = pos_;
    bool isFloat = false;
    while (pos_ < text_.size() && IsDigit(text_[pos_])) ++pos_;
    if (pos_ + 1 < text_.size() && text_[pos_] == '.' && IsDigit(text_[pos_ + 1])) {
      isFloat = true;
      ++pos_;
      while (pos_ < text_.size() && IsDigit(text_[pos_])) ++pos_;
    }
    if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
      std::size_t p = pos_ + 1;
      if (p < text_.size() && (text_[p] == '+' || text_[p] == '-')) ++p;
      if (p < text_.size() && IsDigit(text_[p])) {
        isFloat = true;
        pos_ = p;
        while (pos_ < text_.size() && IsDigit(text_[pos_])) ++pos_;
      }
    }
    const std::string_view digits = text_.substr(start, pos_ - start);
    if (isFloat) {
      token.type = Token::Type::Float;
      token.real = std::strtod(std::string(digits).c_str(), nullptr);
    } else {
      token.type = Token::Type::Integer;
      const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), token.integer);
      if (result.ec != std::errc()) Fail(line_, "Number " + std::string(digits) + " is too large");
    }
  }

  void ReadHex(Token& token) {
    const std::size_t start = ++pos_;
    while (pos_ < text_.size() && IsHexDigit(text_[pos_])) ++pos_;
    const std::string_view digits = text_.substr(start, pos_ - start);
    std::uint64_t value = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    if (digits.empty() || result.ec != std::errc()) Fail(line_, "Invalid hexadecimal number");
    token.type = Token::Type::Integer;
    // Up to 64 bits are taken as a bit pattern, so $FF is 255 and $FFFFFFFFFFFFFFFF becomes -1.
    token.integer = static_cast<std::int64_t>(value);
  }

  // Quoted parts ('' inside is one quote) and #nnn / #$hh character codes, written without blanks.
  void ReadString(Token& token) {
    token.type = Token::Type::String;
    // Adjacent parts run together into one token: 'It''s'#33 gives It's! and '' alone gives an
    // empty string.
    while (pos_ < text_.size() && (text_[pos_] == '\'' || text_[pos_] == '#')) {
      if (text_[pos_] == '\'') {
        ++pos_;
        for (;;) {
          // A string has to close on its own line; a line break inside one must be written as a
          // code such as #10.
          if (pos_ >= text_.size() || text_[pos_] == '\n' || text_[pos_] == '\r') Fail(line_, "Unterminated string");
          if (text_[pos_] == '\'') {
            if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '\'') {
              token.text += '\'';
              pos_ += 2;
              continue;
            }
            ++pos_;
            break;
          }
          token.text += text_[pos_++];
        }
      } else {
        ++pos_;
        const bool hex = pos_ < text_.size() && text_[pos_] == '$';
        if (hex) ++pos_;
        const std::size_t start = pos_;
        while (pos_ < text_.size() && (hex ? IsHexDigit(text_[pos_]) : IsDigit(text_[pos_]))) ++pos_;
        const std::string_view digits = text_.substr(start, pos_ - start);
        unsigned value = 0;
        const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
        // A code stands for one byte, hence the limit of 255: #$41 adds an A, while #256 and a #
        // without digits fail.
        if (digits.empty() || result.ec != std::errc() || value > 255) {
          Fail(line_, "Invalid character code #" + std::string(digits));
        }
        token.text += static_cast<char>(value);
      }
    }
  }

  std::string_view text_;
  const std::string& resourceName_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

class Parser {
 public:
  // Reads the first token at once, as the other methods expect token_ to be filled already.
  Parser(std::string_view text, const std::string& resourceName) : lexer_(text, resourceName) { Advance(); }

  TObjectNode ParseRoot() {
    if (!IsWord("object") && !IsWord("inherited")) lexer_.Fail(token_.line, "'object' expected");
    TObjectNode root = ParseObject();
    if (token_.type != Token::Type::End) lexer_.Fail(token_.line, "Text after the end of the form");
    return root;
  }

 private:
  void Advance() { token_ = lexer_.Next(); }

  bool IsWord(std::string_view word) const {
    return token_.type == Token::Type::Identifier && SameText(token_.text, word);
  }
  bool IsSymbol(char symbol) const { return token_.type == Token::Type::Symbol && token_.symbol == symbol; }

  void Expect(char symbol) {
    if (!IsSymbol(symbol)) lexer_.Fail(token_.line, std::string("'") + symbol + "' expected");
    Advance();
  }

  std::string ExpectIdentifier() {
    if (token_.type != Token::Type::Identifier) lexer_.Fail(token_.line, "Identifier expected");
    // Copied before Advance, which overwrites token_.
    std::string text = token_.text;
    Advance();
    return text;
  }

  // Name ( "." Name )*
  std::string ParseDottedName() {
    std::string name = ExpectIdentifier();
    while (IsSymbol('.')) {
      Advance();
      name += '.' + ExpectIdentifier();
    }
    return name;
  }

  // Only a colon shows that the first identifier was a name: Button1: TButton has both, TButton
  // alone is a class with an empty name. Properties have to come before nested objects, since
  // after the first child only another object or end is accepted. The words end, object and
  // inherited stop the property list, so a property name cannot begin with one of them.
  TObjectNode ParseObject() {
    TObjectNode node;
    node.line = token_.line;
    node.inherited = IsWord("inherited");
    Advance();
    std::string first = ExpectIdentifier();
    if (IsSymbol(':')) {
      Advance();
      node.name = std::move(first);
      node.className = ExpectIdentifier();
    } else {
      node.className = std::move(first);
    }
    while (!IsWord("end") && !IsWord("object") && !IsWord("inherited")) node.properties.push_back(ParseProperty());
    while (!IsWord("end")) {
      if (!IsWord("object") && !IsWord("inherited")) lexer_.Fail(token_.line, "'end' expected");
      node.children.push_back(ParseObject());
    }
    Advance();
    return node;
  }

  TPropertyNode ParseProperty() {
    TPropertyNode property;
    property.line = token_.line;
    // The callers' loops stop at a keyword, not at the end of the text, so truncated input is
    // caught here, for objects and collection items alike.
    if (token_.type == Token::Type::End) lexer_.Fail(token_.line, "'end' expected");
    property.path = ParseDottedName();
    Expect('=');
    property.value = ParseValue();
    return property;
  }

  // The first token picks the kind. A list has no separators, so ('a' 'b') holds two strings and
  // ('a' + 'b') one, and its elements can be lists themselves. A set takes names with commas
  // between them, and [] is empty. Collection items are bare property lists, whose values come
  // back through this method.
  TValue ParseValue() {
    TValue value;
    value.line = token_.line;
    if (IsSymbol('-')) {
      Advance();
      ParseNumber(value, true);
    } else if (token_.type == Token::Type::Integer || token_.type == Token::Type::Float) {
      ParseNumber(value, false);
    } else if (token_.type == Token::Type::String) {
      value.kind = TValue::Kind::String;
      value.text = token_.text;
      Advance();
      while (IsSymbol('+')) {
        Advance();
        if (token_.type != Token::Type::String) lexer_.Fail(token_.line, "String expected after '+'");
        value.text += token_.text;
        Advance();
      }
    } else if (token_.type == Token::Type::Identifier) {
      value.kind = TValue::Kind::Identifier;
      value.text = ParseDottedName();
    } else if (IsSymbol('[')) {
      value.kind = TValue::Kind::Set;
      Advance();
      if (!IsSymbol(']')) {
        value.names.push_back(ExpectIdentifier());
        while (IsSymbol(',')) {
          Advance();
          value.names.push_back(ExpectIdentifier());
        }
      }
      Expect(']');
    } else if (IsSymbol('(')) {
      value.kind = TValue::Kind::List;
      Advance();
      while (!IsSymbol(')')) {
        if (token_.type == Token::Type::End) lexer_.Fail(token_.line, "')' expected");
        value.list.push_back(ParseValue());
      }
      Advance();
    } else if (IsSymbol('<')) {
      value.kind = TValue::Kind::Collection;
      Advance();
      while (!IsSymbol('>')) {
        if (!IsWord("item")) lexer_.Fail(token_.line, "'item' or '>' expected");
        TItemNode item;
        item.line = token_.line;
        Advance();
        while (!IsWord("end")) item.properties.push_back(ParseProperty());
        Advance();
        value.items.push_back(std::move(item));
      }
      Advance();
    } else {
      lexer_.Fail(token_.line, "Property value expected");
    }
    return value;
  }

  // A minus has been consumed by now, so -$10 arrives as 16 and becomes -16; a minus before
  // anything but a number fails.
  void ParseNumber(TValue& value, bool negative) {
    if (token_.type == Token::Type::Integer) {
      value.kind = TValue::Kind::Integer;
      value.integer = negative ? -token_.integer : token_.integer;
    } else if (token_.type == Token::Type::Float) {
      value.kind = TValue::Kind::Float;
      value.real = negative ? -token_.real : token_.real;
    } else {
      lexer_.Fail(token_.line, "Number expected");
    }
    Advance();
  }

  Lexer lexer_;
  Token token_;
};

}  // namespace

TObjectNode ParseFormResource(std::string_view text, const std::string& resourceName) {
  return Parser(text, resourceName).ParseRoot();
}

}  // namespace rtl::form
