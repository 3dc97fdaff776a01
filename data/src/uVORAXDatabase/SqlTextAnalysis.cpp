#include "uVORAXDatabase/SqlTextAnalysis.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>

#include "SqlWords.h"
#include "rtl/Cp1250.h"
#include "rtl/StringUtils.h"

namespace vorax {
namespace {

using sqlwords::TSqlScanner;

enum TClause { clFrom, clWhere, clGroupBy, clHaving, clUnion, clOrderBy, clCompute, clOption, clCount };
constexpr std::array<const char*, clCount> kClauseKeywords = {"FROM",  "WHERE",    "GROUP BY", "HAVING",
                                                              "UNION", "ORDER BY", "COMPUTE",  "OPTION"};

// The clause lines of one text, each searched once.
class TClauseLines {
 public:
  explicit TClauseLines(const TSQLLines& Lines) : lastLine_(static_cast<int>(Lines.size()) - 1) {
    for (int c = 0; c < clCount; ++c) lines_[c] = FindClauseLine(Lines, kClauseKeywords[c]);
  }
  int operator[](TClause c) const { return lines_[c]; }
  bool AnyOf(std::initializer_list<TClause> Clauses) const {
    return std::any_of(Clauses.begin(), Clauses.end(), [this](TClause c) { return lines_[c] >= 0; });
  }
  // The line before the first of Clauses that exists, taken in their listed order, not the
  // nearest one; the last line when none exists.
  int EndBefore(std::initializer_list<TClause> Clauses) const {
    for (TClause c : Clauses) {
      if (lines_[c] >= 0) return lines_[c] - 1;
    }
    return lastLine_;
  }

 private:
  std::array<int, clCount> lines_{};
  int lastLine_;
};

// Lines First to Last, each followed by CR LF; empty when Last is before First.
std::string JoinLines(const TSQLLines& Lines, int First, int Last) {
  std::string text;
  for (int i = std::max(First, 0); i <= Last; ++i) text.append(Lines[i]).append("\r\n");
  return text;
}

// The part without its leading blanks, its keyword and the separator after the keyword (a
// blank, or the line break when the keyword ends its line).
std::string CutKeyword(std::string_view Part, std::size_t KeywordLength) {
  std::string text = rtl::TrimLeft(Part);
  text.erase(0, std::min(KeywordLength, text.size()));
  text.erase(0, text.starts_with("\r\n") ? 2 : std::min<std::size_t>(1, text.size()));
  return text;
}

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// One item of an ORDER BY list: where its text begins and ends (blanks around it excluded).
struct TListItem {
  std::size_t Start;
  std::size_t End;
};

// The items between the commas that stand outside parentheses, literals and bracketed names.
std::vector<TListItem> ListItems(std::string_view List) {
  std::vector<TListItem> items;
  TSqlScanner scanner;
  int depth = 0;
  std::size_t from = 0;
  const auto close = [&](std::size_t to) {
    std::size_t start = from;
    std::size_t end = to;
    while (start < end && IsBlank(List[start])) ++start;
    while (end > start && IsBlank(List[end - 1])) --end;
    items.push_back({start, end});
  };
  for (std::size_t i = 0; i < List.size(); ++i) {
    if (!scanner.Plain(List, i)) continue;
    if (List[i] == '(') ++depth;
    if (List[i] == ')') --depth;
    if (List[i] == ',' && depth == 0) {
      close(i);
      from = i + 1;
    }
  }
  close(List.size());
  return items;
}

// The ordering expression of an item, without a trailing ASC or DESC.
std::string WithoutDirection(std::string_view Item) {
  const std::size_t blank = Item.find_last_of(" \t\r\n");
  if (blank == std::string_view::npos) return std::string(Item);
  const std::string word = rtl::UpperCase(Item.substr(blank + 1));
  if (word != "ASC" && word != "DESC") return std::string(Item);
  return rtl::TrimRight(Item.substr(0, blank));
}

bool OnlyBlanksAndCommas(std::string_view Text) {
  return std::all_of(Text.begin(), Text.end(), [](char c) { return IsBlank(c) || c == ','; });
}

}  // namespace

int FindClauseLine(const TSQLLines& Lines, std::string_view Keyword) {
  const std::string keyword = rtl::AnsiUpperCase(Keyword);
  TSqlScanner scanner;
  int depth = 0;
  for (std::size_t n = 0; n < Lines.size(); ++n) {
    const std::string_view line = Lines[n];
    if (depth == 0 && !scanner.Quoted() && rtl::AnsiUpperCase(rtl::TrimLeft(line)).starts_with(keyword)) {
      return static_cast<int>(n);
    }
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (!scanner.Plain(line, i)) continue;
      if (line[i] == '(') ++depth;
      if (line[i] == ')') --depth;
    }
  }
  return -1;
}

std::string StatementText(const TSQLLines& Lines) { return JoinLines(Lines, 0, static_cast<int>(Lines.size()) - 1); }

TSQLClauseParts SplitSQLText(const TSQLLines& Lines, std::string_view SearchField) {
  const TClauseLines clauses(Lines);
  TSQLClauseParts parts;
  int last = clauses.EndBefore({clWhere, clGroupBy, clHaving, clUnion, clOrderBy, clCompute, clOption});
  parts.SelectFrom = JoinLines(Lines, 0, last);
  if (clauses[clWhere] >= 0) {
    const int end = clauses.EndBefore({clGroupBy, clHaving, clUnion, clOrderBy, clCompute, clOption});
    parts.WhereClause = CutKeyword(JoinLines(Lines, clauses[clWhere], end), 5);
    last = std::max(last, end);
  }
  if (clauses.AnyOf({clGroupBy, clHaving, clUnion})) {
    const int end = clauses.EndBefore({clOrderBy, clCompute, clOption});
    parts.GroupByClause = JoinLines(Lines, last + 1, end);
    last = std::max(last, end);
  }
  if (clauses[clOrderBy] >= 0) {
    const int end = clauses.EndBefore({clCompute, clOption});
    parts.OrderByList = RemoveSearchField(CutKeyword(JoinLines(Lines, last + 1, end), 8), SearchField);
    last = std::max(last, end);
  }
  if (clauses.AnyOf({clCompute, clOption})) {
    parts.Trailer = JoinLines(Lines, last + 1, static_cast<int>(Lines.size()) - 1);
  }
  return parts;
}

std::string RemoveSearchField(std::string_view OrderByList, std::string_view SearchField) {
  if (SearchField.empty()) return std::string(OrderByList);
  const std::string searchKey = sqlwords::NameKey(SearchField);
  const std::vector<TListItem> items = ListItems(OrderByList);
  const auto match = std::find_if(items.begin(), items.end(), [&](const TListItem& item) {
    return sqlwords::NameKey(WithoutDirection(OrderByList.substr(item.Start, item.End - item.Start))) == searchKey;
  });
  if (match == items.end()) return std::string(OrderByList);

  std::string list = rtl::AnsiUpperCase(OrderByList);
  if (match + 1 != items.end()) {
    // The item and the comma after it; the next item keeps its own leading blank.
    const std::size_t comma = OrderByList.find(',', match->End);
    list.erase(match->Start, comma + 1 - match->Start);
  } else if (match != items.begin()) {
    // The last item and the comma before it; the line break after it stays.
    const std::size_t comma = OrderByList.rfind(',', match->Start);
    list.erase(comma, match->End - comma);
  } else {
    list.erase(match->Start, match->End - match->Start);
  }
  return OnlyBlanksAndCommas(list) ? std::string() : list;
}

std::string AddMasterDetailCondition(std::string_view WhereClause, std::string_view DetailField) {
  if (WhereClause.empty()) return std::string(DetailField) + "=? ";
  return "(" + std::string(WhereClause) + ") AND (" + std::string(DetailField) + "=?) ";
}

std::string TableNameOf(const TSQLLines& Lines) {
  const TClauseLines clauses(Lines);
  if (clauses[clFrom] < 0) return {};
  const int end = clauses[clWhere] >= 0
                      ? clauses[clWhere]
                      : clauses.EndBefore({clGroupBy, clHaving, clUnion, clOrderBy, clCompute, clOption});
  std::string name = CutKeyword(JoinLines(Lines, clauses[clFrom], end), 4);
  name = rtl::TrimLeft(name.substr(0, name.find(',')));
  const auto blank = std::find_if(name.begin(), name.end(), IsBlank);
  return std::string(name.begin(), blank);
}

}  // namespace vorax
