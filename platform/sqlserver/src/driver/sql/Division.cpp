#include "driver/sql/Division.h"

#include <optional>
#include <string_view>
#include <utility>

namespace sqlserver::sql {

namespace {

bool IsMultiplicative(const Token& t) { return t.IsSymbol("*") || t.IsSymbol("/") || t.IsSymbol("%"); }

// Words that may stand before "(" without naming a function.
constexpr std::string_view kKeywordsBeforeParenthesis[] = {
    "AND",  "OR",     "NOT",    "IN",   "SELECT", "WHERE", "THEN",     "ELSE", "WHEN", "BY",
    "ON",   "FROM",   "HAVING", "AS",   "VALUES", "SET",   "EXISTS",   "LIKE", "IS",   "BETWEEN",
    "CASE", "RETURN", "INTO",   "JOIN", "UNION",  "ALL",   "DISTINCT", "TOP"};

bool IsFunctionName(const Token& t) {
  if (t.kind != TokenKind::Word) return false;
  for (std::string_view k : kKeywordsBeforeParenthesis) {
    if (t.IsWord(k)) return false;
  }
  return true;
}

std::optional<std::size_t> PreviousSignificant(const Tokens& t, std::size_t i) {
  while (i-- > 0) {
    if (t[i].IsSignificant()) return i;
  }
  return std::nullopt;
}

std::optional<std::size_t> NextSignificant(const Tokens& t, std::size_t i) {
  for (++i; i < t.size(); ++i) {
    if (t[i].IsSignificant()) return i;
  }
  return std::nullopt;
}

// Index of the token that closes the group opened at `open` ("(" or CASE).
std::optional<std::size_t> CloseOf(const Tokens& t, std::size_t open) {
  bool paren = t[open].IsSymbol("(");
  int depth = 0;
  for (std::size_t i = open; i < t.size(); ++i) {
    if (paren ? t[i].IsSymbol("(") : t[i].IsWord("CASE")) ++depth;
    if ((paren ? t[i].IsSymbol(")") : t[i].IsWord("END")) && --depth == 0) return i;
  }
  return std::nullopt;
}

std::optional<std::size_t> OpenOf(const Tokens& t, std::size_t close) {
  bool paren = t[close].IsSymbol(")");
  int depth = 0;
  for (std::size_t i = close + 1; i-- > 0;) {
    if (paren ? t[i].IsSymbol(")") : t[i].IsWord("END")) ++depth;
    if ((paren ? t[i].IsSymbol("(") : t[i].IsWord("CASE")) && --depth == 0) return i;
  }
  return std::nullopt;
}

// The last token of the primary that starts at `i` (after unary signs).
std::optional<std::size_t> PrimaryEnd(const Tokens& t, std::size_t i) {
  while (t[i].IsSymbol("-") || t[i].IsSymbol("+") || t[i].IsSymbol("~")) {
    auto next = NextSignificant(t, i);
    if (!next) return std::nullopt;
    i = *next;
  }
  if (t[i].IsSymbol("(") || t[i].IsWord("CASE")) return CloseOf(t, i);
  if (t[i].IsName()) {
    auto next = NextSignificant(t, i);
    if (next && t[*next].IsSymbol("(")) return CloseOf(t, *next);
    while (next && t[*next].IsSymbol(".")) {
      auto part = NextSignificant(t, *next);
      if (!part || !t[*part].IsName()) break;
      i = *part;
      next = NextSignificant(t, i);
    }
    return i;
  }
  if (t[i].kind == TokenKind::Number || t[i].kind == TokenKind::String || t[i].kind == TokenKind::Marker) return i;
  return std::nullopt;
}

// The first token of the primary that ends at `i`, a unary sign before it included.
std::optional<std::size_t> PrimaryStart(const Tokens& t, std::size_t i) {
  std::size_t start = i;
  if (t[i].IsSymbol(")") || t[i].IsWord("END")) {
    auto open = OpenOf(t, i);
    if (!open) return std::nullopt;
    start = *open;
    auto before = PreviousSignificant(t, start);
    if (t[start].IsSymbol("(") && before && IsFunctionName(t[*before])) start = *before;  // a function call
  } else if (t[i].IsName()) {
    auto before = PreviousSignificant(t, start);
    while (before && t[*before].IsSymbol(".")) {
      auto part = PreviousSignificant(t, *before);
      if (!part || !t[*part].IsName()) break;
      start = *part;
      before = PreviousSignificant(t, start);
    }
  } else if (!(t[i].kind == TokenKind::Number || t[i].kind == TokenKind::String || t[i].kind == TokenKind::Marker)) {
    return std::nullopt;
  }
  // A sign right after an operator, "(" or "," is unary and belongs to the operand.
  auto sign = PreviousSignificant(t, start);
  if (sign && (t[*sign].IsSymbol("-") || t[*sign].IsSymbol("+"))) {
    auto before = PreviousSignificant(t, *sign);
    if (!before || (t[*before].kind == TokenKind::Symbol && !t[*before].IsSymbol(")"))) start = *sign;
  }
  return start;
}

Tokens Slice(const Tokens& t, std::size_t first, std::size_t last) {
  return Tokens(t.begin() + static_cast<long>(first), t.begin() + static_cast<long>(last) + 1);
}

}  // namespace

Tokens RewriteDivisions(Tokens t) {
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (!(t[i].IsSymbol("/") || t[i].IsSymbol("%"))) continue;
    auto leftEnd = PreviousSignificant(t, i);
    auto rightStart = NextSignificant(t, i);
    if (!leftEnd || !rightStart) continue;  // the server reports the syntax error
    auto leftStart = PrimaryStart(t, *leftEnd);
    auto rightEnd = PrimaryEnd(t, *rightStart);
    if (!leftStart || !rightEnd) continue;
    // a * b / c divides the product: the chain to the left belongs to the left operand.
    while (true) {
      auto op = PreviousSignificant(t, *leftStart);
      if (!op || !IsMultiplicative(t[*op])) break;
      auto before = PreviousSignificant(t, *op);
      auto start = before ? PrimaryStart(t, *before) : std::nullopt;
      if (!start) break;
      leftStart = start;
    }
    std::string call = std::string(t[i].IsSymbol("/") ? "vorax_divide(" : "vorax_modulo(") +
                       Join(Slice(t, *leftStart, *leftEnd)) + ", " + Join(Slice(t, *rightStart, *rightEnd)) + ")";
    // The call stands as one literal-like primary for any further operator of the chain.
    Token replaced{TokenKind::Number, call, false};
    t.erase(t.begin() + static_cast<long>(*leftStart), t.begin() + static_cast<long>(*rightEnd) + 1);
    t.insert(t.begin() + static_cast<long>(*leftStart), replaced);
    i = *leftStart;
  }
  return t;
}

}  // namespace sqlserver::sql
