/*
 * Builds the SQL texts of a search by joining the caller's parts. BuildSearchTexts checks the
 * parts, and for a two-way statement counts the caller's parameter markers to number its own. It
 * then writes each text's condition and lets AppendTail add grouping, ordering and trailer. The
 * forward and reverse texts must order their rows in opposite directions, so the tail takes the
 * direction words and the order-by list as arguments.
 */
#include "SearchTexts.h"

#include <cctype>
#include <string_view>
#include <vector>

namespace voraxodbc {

namespace {

// Only a null pointer means an absent part; an empty string counts as given and still brings its
// keywords into the text.
bool Given(const char* text) { return text != nullptr; }

// Counts the markers outside single-quoted literals; the quote flag runs on across texts.
int CountMarkers(const char* text, bool& inQuotes) {
  int count = 0;
  for (const char* p = text; p && *p; ++p) {
    // A doubled quote inside a literal flips the flag twice, so the literal simply goes on.
    if (*p == '\'')
      inQuotes = !inQuotes;
    else if (*p == '?' && !inQuotes)
      ++count;
  }
  return count;
}

// The word must be passed in upper case, as only the item's tail is converted. White space has to
// stand before it, so a column called MYDESC, or an item that is just DESC, counts as a name
// without a direction.
bool EndsWithWord(std::string_view item, std::string_view word) {
  if (item.size() <= word.size()) return false;
  const std::string_view tail = item.substr(item.size() - word.size());
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(tail[i])) != word[i]) return false;
  }
  return std::isspace(static_cast<unsigned char>(item[item.size() - word.size() - 1])) != 0;
}

std::string InvertItem(std::string_view item) {
  std::size_t end = item.size();
  while (end > 0 && std::isspace(static_cast<unsigned char>(item[end - 1]))) --end;
  // Trailing white space is dropped so that the direction word is found at the end; leading space
  // stays, and " B DESC" becomes " B ASC".
  const std::string_view body = item.substr(0, end);
  if (EndsWithWord(body, "DESC")) return std::string(body.substr(0, body.size() - 4)) + "ASC";
  if (EndsWithWord(body, "ASC")) return std::string(body.substr(0, body.size() - 3)) + "DESC";
  return std::string(body) + " DESC";
}

// The ORDER BY clause on the search column followed by the order-by list.
bool AppendOrdering(std::string& text, const SearchQueryParts& parts, const char* ascending, const char* descending,
                    const std::string& orderBy) {
  if (Given(parts.searchColumn) && parts.sortDirection != 0) {
    // Checked only when the search column is to be ordered: without that column a direction of 3
    // passes.
    if (parts.sortDirection != 1 && parts.sortDirection != 2) return false;
    text += " ORDER BY ";
    text += parts.searchColumn;
    text += parts.sortDirection == 1 ? ascending : descending;
    // Takes the argument, not parts.orderBy, because the reverse text passes the inverted list.
    if (Given(parts.orderBy)) text += "," + orderBy;
  } else if (Given(parts.orderBy)) {
    text += " ORDER BY ";
    text += parts.orderBy;
  }
  return true;
}

bool AppendTail(std::string& text, const SearchQueryParts& parts, const char* ascending, const char* descending,
                const std::string& orderBy) {
  // The group-by text is added as it stands, so the caller supplies the GROUP BY keywords and any
  // leading space.
  if (Given(parts.groupBy)) text += parts.groupBy;
  if (!AppendOrdering(text, parts, ascending, descending, orderBy)) return false;
  if (Given(parts.trailer)) {
    text += " ";
    text += parts.trailer;
  }
  return true;
}

// The forward text up to its tail; alwaysTrue adds "OR 1 = 1" to the key comparison, so that
// the whole result comes back whatever the key holds (NULL keys and values past any boundary).
std::string ForwardCondition(const SearchQueryParts& parts, bool alwaysTrue) {
  const bool descending = parts.sortDirection == 2;
  const bool equality = Given(parts.equalityColumn);
  std::string text = parts.selectFrom;
  std::string comparison = std::string(parts.searchColumn) + (descending ? " <= ?" : " >= ?");
  // The key's marker stays in the text, so both forward texts have the same parameter numbers. The
  // brackets around the comparison keep the caller's where condition in force.
  if (alwaysTrue) comparison += " OR 1 = 1";
  if (Given(parts.where)) {
    text += " WHERE (";
    text += parts.where;
    text += ") AND ( ";
  } else {
    text += " WHERE ";
  }
  // The equality marker comes before the key's, which is why equalityNumber is one less than
  // keyNumber.
  if (equality) {
    text += "(";
    text += parts.equalityColumn;
    text += " = ?) OR (";
  }
  text += comparison;
  text += Given(parts.where) ? ") " : " ";
  if (equality) text += ") ";
  return text;
}

std::string ReverseCondition(const SearchQueryParts& parts) {
  // Strict, where the forward comparison includes equality: a row whose search value equals the
  // key is left to the forward side. There is no equality marker here, so with an equality column
  // the key's marker stands one place before keyNumber.
  const char* comparison = parts.sortDirection == 2 ? " > ?" : " < ?";
  std::string text = parts.selectFrom;
  if (Given(parts.where)) {
    text += " WHERE (";
    text += parts.where;
    text += ") AND ( ";
    text += parts.searchColumn;
    text += comparison;
    text += ") ";
  } else {
    text += " WHERE (";
    text += parts.searchColumn;
    text += comparison;
    text += " ) ";
  }
  return text;
}

}  // namespace

std::string InvertOrderDirections(const std::string& orderBy) {
  std::vector<std::string_view> items;
  const std::string_view list = orderBy;
  int depth = 0;
  bool inQuotes = false;
  std::size_t start = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const char c = list[i];
    if (c == '\'') inQuotes = !inQuotes;
    // Commas and brackets inside a literal neither split the list nor change the depth.
    if (inQuotes) continue;
    if (c == '(')
      ++depth;
    else if (c == ')')
      --depth;
    else if (c == ',' && depth == 0) {
      items.push_back(list.substr(start, i - start));
      start = i + 1;
    }
  }
  // The last item has no comma after it. An empty list still yields one empty item and so " DESC",
  // which AppendOrdering leaves unused when no order-by list was given.
  items.push_back(list.substr(start));
  std::string inverted;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) inverted += ",";
    inverted += InvertItem(items[i]);
  }
  return inverted;
}

ResultCode BuildSearchTexts(const SearchQueryParts& parts, bool twoWay, SearchTexts& texts) {
  // This refusal leaves texts untouched; after VORAX_ERR_INVALID_DIRECTION they hold unfinished
  // text.
  if (!Given(parts.selectFrom) || (twoWay && !Given(parts.searchColumn))) return VORAX_ERROR;
  const std::string orderBy = Given(parts.orderBy) ? parts.orderBy : "";
  texts = SearchTexts{};
  if (!twoWay) {
    texts.forward = parts.selectFrom;
    if (Given(parts.where)) {
      texts.forward += " WHERE (";
      texts.forward += parts.where;
      texts.forward += " )";
    }
    return AppendTail(texts.forward, parts, " ASC", " DESC", orderBy) ? VORAX_SUCCESS : VORAX_ERR_INVALID_DIRECTION;
  }

  // ODBC numbers markers from 1 in text order, so the library's own follow the caller's: with
  // "KIND = ?" as where and an equality column, markers is 1, equalityNumber 2 and keyNumber 3.
  bool inQuotes = false;
  int markers = CountMarkers(parts.selectFrom, inQuotes);
  markers += CountMarkers(parts.where, inQuotes);
  texts.equalityNumber = Given(parts.equalityColumn) ? static_cast<SQLSMALLINT>(markers + 1) : 0;
  texts.keyNumber = static_cast<SQLSMALLINT>(markers + (Given(parts.equalityColumn) ? 2 : 1));

  texts.forward = ForwardCondition(parts, false);
  texts.wholeResult = ForwardCondition(parts, true);
  texts.reverse = ReverseCondition(parts);
  // Walking backwards must meet rows of equal search value in the reverse of the forward order,
  // so the secondary order of the reverse text runs the other way round too.
  const std::string reverseOrderBy = parts.sortDirection == 0 ? orderBy : InvertOrderDirections(orderBy);
  const bool ordered = AppendTail(texts.forward, parts, " ASC", " DESC", orderBy) &&
                       AppendTail(texts.wholeResult, parts, " ASC", " DESC", orderBy) &&
                       AppendTail(texts.reverse, parts, " DESC", " ASC", reverseOrderBy);
  return ordered ? VORAX_SUCCESS : VORAX_ERR_INVALID_DIRECTION;
}

}  // namespace voraxodbc
