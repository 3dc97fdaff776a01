// The SQL texts VORAXPrepare builds from the parts of a query.
#pragma once

#include <string>

#include "VoraxOdbc.h"

namespace voraxodbc {

// The texts VORAXPrepare takes after the statement; each may be null except selectFrom.
struct SearchQueryParts {
  const char* selectFrom = nullptr;
  const char* where = nullptr;
  const char* equalityColumn = nullptr;
  const char* searchColumn = nullptr;
  const char* groupBy = nullptr;
  SQLSMALLINT sortDirection = 0;
  const char* orderBy = nullptr;
  const char* trailer = nullptr;
};

struct SearchTexts {
  std::string forward;      // the keyed forward text (the only text of a one-way statement)
  std::string reverse;      // the rows before the key, nearest first
  std::string wholeResult;  // the forward text with its key comparison made always true
  SQLSMALLINT equalityNumber = 0;
  SQLSMALLINT keyNumber = 0;
};

// Builds the texts; VORAX_ERR_INVALID_DIRECTION when an ORDER BY on the search column needs a
// direction other than 1 or 2, else VORAX_SUCCESS.
ResultCode BuildSearchTexts(const SearchQueryParts& parts, bool twoWay, SearchTexts& texts);

// The order-by list with every item's direction turned round ("A, B DESC" -> "A DESC, B ASC").
std::string InvertOrderDirections(const std::string& orderBy);

}  // namespace voraxodbc
