// SQL Server's column types and how its ODBC driver describes them.
#pragma once

#include <sql.h>
#include <sqlext.h>

#include <optional>
#include <string>
#include <string_view>

namespace sqlserver {

enum class TypeFamily {
  Char,
  VarChar,
  NChar,
  NVarChar,
  Text,
  NText,
  TinyInt,
  SmallInt,
  Int,
  BigInt,
  Bit,
  Real,
  Float,
  Decimal,
  Numeric,
  DateTime,
  SmallDateTime,
  Date,
  UniqueIdentifier,
  Binary,
  VarBinary,
  Image,
};

struct ServerType {
  TypeFamily family = TypeFamily::VarChar;
  int length = 0;     // characters or bytes of the sized types
  int precision = 0;  // decimal and numeric
  int scale = 0;

  SQLSMALLINT OdbcType() const;
  SQLULEN ColumnSize() const;
  SQLSMALLINT DecimalDigits() const;
  bool IsCharacter() const;  // char, varchar, nchar, nvarchar, text, ntext
  bool IsFixedCharacter() const { return family == TypeFamily::Char || family == TypeFamily::NChar; }
  bool IsBinary() const;
  bool IsInteger() const;  // tinyint .. bigint and bit
  bool IsApproximate() const { return family == TypeFamily::Real || family == TypeFamily::Float; }
  bool IsDateTime() const;
  std::string TypeName() const;  // as SQL Server names it: "varchar", "int", ...
  SQLLEN DisplaySize() const;    // characters needed to show any value
  SQLLEN OctetLength() const;    // bytes of a value in its default C type
};

// Parses a declared type such as "varchar(20)", "int", "sysname" or "decimal(10, 2)";
// nothing for a name SQL Server does not know.
std::optional<ServerType> ParseServerType(std::string_view declared);

// The type of a value whose type nothing else tells.
ServerType UntypedExpressionType();

ServerType MakeType(TypeFamily family, int length = 0);

}  // namespace sqlserver
