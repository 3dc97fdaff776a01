/*
 * Finds the type of an expression from the shape of its tokens, by recursion: it peels outer
 * parentheses, types a single token directly, and for CASE, some calls and arithmetic passes one
 * chosen part back to itself. Column names are resolved by the caller's lookup, and a shape that
 * is not recognised gives no type. The order of the tests matters, because arithmetic is tried
 * only after a whole-expression call has been ruled out. Tokens are tested by position without
 * skipping blanks, so a blank token keeps a shape from matching.
 */
#include "driver/sql/ExpressionType.h"

#include <algorithm>

#include "rtl/Cp1250.h"

namespace sqlserver::sql {

namespace {

// Functions whose result has one type whatever their arguments.
struct FixedFunction {
  const char* name;
  TypeFamily family;
  int length;
};

constexpr FixedFunction kFixedFunctions[] = {
    {"COUNT", TypeFamily::Int, 0},          {"OBJECT_ID", TypeFamily::Int, 0},
    {"OBJECTPROPERTY", TypeFamily::Int, 0}, {"COLUMNPROPERTY", TypeFamily::Int, 0},
    {"GETDATE", TypeFamily::DateTime, 0},   {"NEWID", TypeFamily::UniqueIdentifier, 0},
};

// Functions whose result has the type of their first argument.
constexpr const char* kFirstArgumentFunctions[] = {"MAX", "MIN", "SUM", "AVG", "ABS", "COALESCE", "UPPER", "LOWER"};

// True only when the first "(" is closed by the last ")". "(a)+(b)" also begins and ends with
// parentheses, but its depth is back at 0 after "(a)" with tokens still to come.
bool Wrapped(const Tokens& e) {
  if (e.size() < 2 || !e.front().IsSymbol("(") || !e.back().IsSymbol(")")) return false;
  int depth = 0;
  for (std::size_t i = 0; i < e.size(); ++i) {
    if (e[i].IsSymbol("(")) ++depth;
    if (e[i].IsSymbol(")") && --depth == 0 && i + 1 < e.size()) return false;
  }
  return true;
}

// The arguments of a call whose "(" is at index 1, split at top-level commas.
std::vector<Tokens> Arguments(const Tokens& e) {
  // Starting with one empty argument keeps front() valid for a call without arguments.
  std::vector<Tokens> arguments(1);
  int depth = 0;
  // Index 2 is the first token after the "(", and the last token is the call's own ")".
  for (std::size_t i = 2; i + 1 < e.size(); ++i) {
    if (e[i].IsSymbol("(")) ++depth;
    if (e[i].IsSymbol(")")) --depth;
    if (depth == 0 && e[i].IsSymbol(",")) {
      arguments.emplace_back();
      continue;
    }
    arguments.back().push_back(e[i]);
  }
  return arguments;
}

std::optional<ServerType> TypeFromTokens(const Tokens& type) { return ParseServerType(Join(type)); }

std::optional<ServerType> NumberType(const std::string& text) {
  bool fractional = text.find_first_of(".eE") != std::string::npos;
  // Nine digits always fit a 32-bit int; from ten on the literal counts as BigInt, even
  // 1000000000, which would still fit.
  if (!fractional) return MakeType(text.size() > 9 ? TypeFamily::BigInt : TypeFamily::Int);
  if (text.find_first_of("eE") != std::string::npos) return MakeType(TypeFamily::Float);
  ServerType type = MakeType(TypeFamily::Numeric);
  auto dot = text.find('.');
  // "12.50" has 5 characters with the dot at index 2: scale 5 - 2 - 1 = 2, precision 5 - 1 = 4.
  type.scale = static_cast<int>(text.size() - dot - 1);
  type.precision = std::max(static_cast<int>(text.size() - 1), 1);
  return type;
}

// Tokens up to the first top-level occurrence of one of `stops`.
Tokens Until(const Tokens& e, std::size_t from, std::initializer_list<std::string_view> stops) {
  // A stop counts only outside parentheses and is not included. When none is found the whole
  // remainder comes back, which the arithmetic case recognises by its size.
  Tokens part;
  int depth = 0;
  for (std::size_t i = from; i < e.size(); ++i) {
    if (depth == 0 &&
        std::any_of(stops.begin(), stops.end(), [&](std::string_view s) { return e[i].IsWord(s) || e[i].IsSymbol(s); }))
      break;
    if (e[i].IsSymbol("(")) ++depth;
    if (e[i].IsSymbol(")")) --depth;
    part.push_back(e[i]);
  }
  return part;
}

}  // namespace

std::optional<ServerType> InferExpressionType(const Tokens& e, const ColumnTypeLookup& lookup) {
  if (e.empty()) return std::nullopt;
  if (Wrapped(e)) return InferExpressionType(Tokens(e.begin() + 1, e.end() - 1), lookup);
  if (e.size() == 1) {
    const Token& t = e.front();
    if (t.kind == TokenKind::Number) return NumberType(t.text);
    if (t.kind == TokenKind::String) {
      // An empty literal still gets length 1.
      int length = std::max(static_cast<int>(t.StringValue().size()), 1);
      return MakeType(t.national ? TypeFamily::NVarChar : TypeFamily::VarChar, length);
    }
    if (t.IsName()) return lookup(t.Name());
    return std::nullopt;
  }
  if (e.size() == 2 && (e[0].IsSymbol("-") || e[0].IsSymbol("+")) && e[1].kind == TokenKind::Number)
    return NumberType(e[1].text);
  // The qualifier is dropped: for t.a the lookup is asked for "a" alone.
  if (e.size() >= 3 && e[0].IsName() && e[1].IsSymbol(".") && e.size() == 3) return lookup(e[2].Name());
  if (e[0].IsWord("CASE")) {
    for (std::size_t i = 1; i < e.size(); ++i) {
      // The first THEN found decides the type; later branches and ELSE are not consulted.
      if (e[i].IsWord("THEN")) return InferExpressionType(Until(e, i + 1, {"WHEN", "ELSE", "END"}), lookup);
    }
    return std::nullopt;
  }
  // The call must be the entire expression. In "ABS(a)+1" the tail "(a)+1" is not wrapped, so it
  // goes on to the arithmetic case, which returns here with "ABS(a)" alone.
  if (e[0].kind == TokenKind::Word && e.size() >= 3 && e[1].IsSymbol("(") && Wrapped(Tokens(e.begin() + 1, e.end()))) {
    const Token& name = e[0];
    std::vector<Tokens> arguments = Arguments(e);
    for (const FixedFunction& f : kFixedFunctions) {
      if (name.IsWord(f.name)) return MakeType(f.family, f.length);
    }
    for (const char* f : kFirstArgumentFunctions) {
      if (name.IsWord(f)) return InferExpressionType(arguments.front(), lookup);
    }
    // CONVERT has its type first, and a type such as decimal(10,2) stays one argument because its
    // comma is nested.
    if (name.IsWord("CONVERT")) return TypeFromTokens(arguments.front());
    if (name.IsWord("CAST")) {
      const Tokens& inner = arguments.front();
      // Searched from the end so that the outer AS wins: for "CAST(a AS int) AS bigint" the type
      // is bigint.
      for (std::size_t i = inner.size(); i-- > 0;) {
        if (inner[i].IsWord("AS")) return TypeFromTokens(Tokens(inner.begin() + static_cast<long>(i) + 1, inner.end()));
      }
    }
    return std::nullopt;
  }
  // Arithmetic takes the type of its first operand.
  Tokens first = Until(e, 0, {"+", "-", "*", "/", "%"});
  // An empty `first` means a leading operator, as in "-a". One as long as `e` means no operator
  // was found, and recursing on it would never end.
  if (!first.empty() && first.size() < e.size()) return InferExpressionType(first, lookup);
  return std::nullopt;
}

}  // namespace sqlserver::sql
