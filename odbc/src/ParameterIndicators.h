// Parameter bindings whose indicators ODBC reads and writes at its own width (SQLLEN): the
// caller's 32-bit indicator is copied into the library's copy before every execution and, for
// output parameters, back after it, so that no driver writes 8 bytes into the caller's 4.
#pragma once

#include "StatementRecord.h"

namespace voraxodbc {

struct ParameterBinding {
  SQLUSMALLINT number;
  SQLSMALLINT inputOutputType;
  SQLSMALLINT cType;
  SQLSMALLINT sqlType;
  SQLULEN columnSize;
  SQLSMALLINT decimalDigits;
  SQLPOINTER value;
  SQLLEN bufferLength;
  std::int32_t* indicator;
};

SQLRETURN BindParameterOn(SQLHSTMT statement, ParameterIndicators& indicators, const ParameterBinding& binding);
void RefreshIndicators(ParameterIndicators& indicators);
void PublishOutputIndicators(ParameterIndicators& indicators);

}  // namespace voraxodbc
