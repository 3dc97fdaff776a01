// SQLDescribeCol and SQLColAttribute over a statement's result columns.
#pragma once

#include <sql.h>
#include <sqlext.h>

namespace sqlserver {

// A declaration is enough here, since both functions take the statement by reference.
class Statement;

SQLRETURN DescribeColumn(Statement& statement, SQLUSMALLINT column, SQLCHAR* name, SQLSMALLINT bufferLength,
                         SQLSMALLINT* nameLength, SQLSMALLINT* dataType, SQLULEN* columnSize,
                         SQLSMALLINT* decimalDigits, SQLSMALLINT* nullable);
// As in ODBC, `field` picks one property per call: a text goes to characterAttribute with its
// length, a number to numericAttribute.
SQLRETURN ColumnAttribute(Statement& statement, SQLUSMALLINT column, SQLUSMALLINT field, SQLPOINTER characterAttribute,
                          SQLSMALLINT bufferLength, SQLSMALLINT* stringLength, SQLLEN* numericAttribute);

}  // namespace sqlserver
