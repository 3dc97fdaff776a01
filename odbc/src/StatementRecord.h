// The library's record of one statement created by VORAXCreateStatement.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "VoraxOdbc.h"

namespace voraxodbc {

enum class StatementState : std::int16_t { Allocated = 1, Prepared = 2, Executed = 3, Positioned = 4 };

// One result column on one statement side, with the library's fetch buffers.
struct ResultColumn {
  SQLUSMALLINT number = 0;
  std::vector<char> name;  // zero-terminated; its size is the name capacity
  SQLSMALLINT sqlType = 0;
  SQLULEN columnSize = 0;
  SQLSMALLINT decimalDigits = 0;
  SQLSMALLINT nullable = 0;
  SQLSMALLINT cType = 0;
  SQLLEN elementSize = 0;
  std::vector<unsigned char> data;  // rowset size x element size
  std::vector<SQLLEN> indicators;   // rowset size; ODBC's own width
  void* target = nullptr;           // registered by VORAXBindCol
  std::int32_t* targetIndicator = nullptr;
};

// The columns and row-status array bound to one ODBC statement.
struct StatementSide {
  std::vector<ResultColumn> columns;
  std::vector<SQLUSMALLINT> rowStatus;
  SQLULEN rowsFetched = 0;
};

// The caller's indicator of a bound parameter and the ODBC-wide copy that ODBC reads and writes.
struct ParameterIndicator {
  std::int32_t* caller = nullptr;
  SQLLEN value = 0;
  SQLSMALLINT inputOutputType = SQL_PARAM_INPUT;
};
using ParameterIndicators = std::map<SQLUSMALLINT, ParameterIndicator>;

// A parameter the library describes itself: the key, and the equality parameter.
struct LibraryParameter {
  SQLSMALLINT cType = 0;
  SQLSMALLINT sqlType = 0;
  SQLSMALLINT decimalDigits = 0;
  SQLSMALLINT nullable = 0;
  SQLSMALLINT number = 0;
  SQLLEN bufferLength = 0;
  SQLULEN columnSize = 0;
};

struct KeyParameter : LibraryParameter {
  std::vector<unsigned char> value;
  SQLLEN indicator = 0;
};

// Which text the forward statement of a two-way statement is prepared with: the keyed text that
// locating runs, or the whole-result text that execution and FIRST/LAST run.
enum class ForwardText { Unknown, Keyed, WholeResult };

struct StatementRecord {
  SQLHSTMT forward = SQL_NULL_HSTMT;
  SQLHSTMT reverse = SQL_NULL_HSTMT;
  SQLHSTMT current = SQL_NULL_HSTMT;
  std::int32_t bof = 0;
  std::int32_t eof = 0;
  std::int32_t prepared = 0;
  StatementState state = StatementState::Allocated;
  SQLSMALLINT columnCount = 0;
  StatementSide forwardSide;
  StatementSide reverseSide;
  SQLULEN rowsetSize = 1;
  SQLULEN currentRow = 0;
  bool bound = false;
  bool navigating = false;
  KeyParameter key;
  LibraryParameter equality;
  SQLSMALLINT sortDirection = 0;
  ParameterIndicators forwardIndicators;
  ParameterIndicators reverseIndicators;
  std::string keyedText;
  std::string wholeResultText;
  ForwardText forwardText = ForwardText::Unknown;
  bool resetPending = false;  // a failed preparation left the statements to be reset by the next call

  bool TwoWay() const { return reverse != SQL_NULL_HSTMT; }
  bool OnReverse() const { return navigating && current == reverse; }
  bool AtLeast(StatementState s) const { return state >= s; }
};

}  // namespace voraxodbc
