/*
 * Turns a declared column type into a family with length, precision and scale, and answers how
 * ODBC describes such a type. ParseServerType finds the name in a table of spellings and fills in
 * the numbers; the other methods mostly switch on the family, with the sizes of char, binary and
 * decimal types taken from the stored numbers. DisplaySize and OctetLength fall back on
 * ColumnSize, so a change there reaches them too.
 */
#include "driver/values/ServerType.h"

#include <cctype>
#include <charconv>
#include <vector>

#include "rtl/Cp1250.h"
#include "rtl/StringUtils.h"

namespace sqlserver {

namespace {

// One spelling of a type; several may lead to one family, as int and integer do. A defaultLength
// above 0 also tells ParseServerType that the first argument is a length.
struct NamedType {
  const char* name;
  TypeFamily family;
  int defaultLength;
};

// "sysname" is nvarchar(128); the sized types default to a length of 1 as in T-SQL.
constexpr NamedType kTypes[] = {
    {"char", TypeFamily::Char, 1},
    {"character", TypeFamily::Char, 1},
    {"varchar", TypeFamily::VarChar, 1},
    {"nchar", TypeFamily::NChar, 1},
    {"nvarchar", TypeFamily::NVarChar, 1},
    {"sysname", TypeFamily::NVarChar, 128},
    {"text", TypeFamily::Text, 0},
    {"ntext", TypeFamily::NText, 0},
    {"tinyint", TypeFamily::TinyInt, 0},
    {"smallint", TypeFamily::SmallInt, 0},
    {"int", TypeFamily::Int, 0},
    {"integer", TypeFamily::Int, 0},
    {"bigint", TypeFamily::BigInt, 0},
    {"bit", TypeFamily::Bit, 0},
    {"real", TypeFamily::Real, 0},
    {"float", TypeFamily::Float, 0},
    {"decimal", TypeFamily::Decimal, 0},
    {"dec", TypeFamily::Decimal, 0},
    {"numeric", TypeFamily::Numeric, 0},
    {"datetime", TypeFamily::DateTime, 0},
    {"smalldatetime", TypeFamily::SmallDateTime, 0},
    {"date", TypeFamily::Date, 0},
    {"uniqueidentifier", TypeFamily::UniqueIdentifier, 0},
    {"binary", TypeFamily::Binary, 1},
    {"varbinary", TypeFamily::VarBinary, 1},
    {"image", TypeFamily::Image, 0},
};

std::optional<int> ParseNumber(std::string_view s) {
  s = rtl::TrimView(s);
  int value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The whole text has to be a number: an empty argument, max, 12x and a value too large for int
  // all give nothing, and so does a negative one.
  if (ec != std::errc() || end != s.data() + s.size() || value < 0) return std::nullopt;
  return value;
}

}  // namespace

SQLSMALLINT ServerType::OdbcType() const {
  switch (family) {
    case TypeFamily::Char: return SQL_CHAR;
    case TypeFamily::VarChar: return SQL_VARCHAR;
    case TypeFamily::NChar: return SQL_WCHAR;
    case TypeFamily::NVarChar: return SQL_WVARCHAR;
    case TypeFamily::Text: return SQL_LONGVARCHAR;
    case TypeFamily::NText: return SQL_WLONGVARCHAR;
    case TypeFamily::TinyInt: return SQL_TINYINT;
    case TypeFamily::SmallInt: return SQL_SMALLINT;
    case TypeFamily::Int: return SQL_INTEGER;
    case TypeFamily::BigInt: return SQL_BIGINT;
    case TypeFamily::Bit: return SQL_BIT;
    case TypeFamily::Real: return SQL_REAL;
    case TypeFamily::Float: return SQL_FLOAT;
    case TypeFamily::Decimal: return SQL_DECIMAL;
    case TypeFamily::Numeric: return SQL_NUMERIC;
    case TypeFamily::DateTime:
    // Both carry a date and a time, so ODBC sees one type; TypeName and ColumnSize still tell them
    // apart.
    case TypeFamily::SmallDateTime: return SQL_TYPE_TIMESTAMP;
    case TypeFamily::Date: return SQL_TYPE_DATE;
    case TypeFamily::UniqueIdentifier: return SQL_GUID;
    case TypeFamily::Binary: return SQL_BINARY;
    case TypeFamily::VarBinary: return SQL_VARBINARY;
    case TypeFamily::Image: return SQL_LONGVARBINARY;
  }
  // Reached only if family holds a value outside the enumeration.
  return SQL_VARCHAR;
}

SQLULEN ServerType::ColumnSize() const {
  switch (family) {
    case TypeFamily::Char:
    case TypeFamily::VarChar:
    case TypeFamily::NChar:
    case TypeFamily::NVarChar:
    case TypeFamily::Binary:
    // Characters for the character types, bytes for the binary ones, so nvarchar(20) gives 20 here
    // and 40 in OctetLength.
    case TypeFamily::VarBinary: return static_cast<SQLULEN>(length);
    case TypeFamily::Text:
    case TypeFamily::Image: return 2147483647;
    // Half the limit of text, because each ntext character takes two bytes.
    case TypeFamily::NText: return 1073741823;
    case TypeFamily::TinyInt: return 3;
    case TypeFamily::SmallInt: return 5;
    case TypeFamily::Int: return 10;
    case TypeFamily::BigInt: return 19;
    case TypeFamily::Bit: return 1;
    // Real and float are sized in binary digits of the mantissa, not decimal ones.
    case TypeFamily::Real: return 24;
    case TypeFamily::Float: return 53;
    case TypeFamily::Decimal:
    case TypeFamily::Numeric: return static_cast<SQLULEN>(precision);
    // Length of yyyy-mm-dd hh:mm:ss.fff; the 16 of smalldatetime stops after the minutes.
    case TypeFamily::DateTime: return 23;
    case TypeFamily::SmallDateTime: return 16;
    case TypeFamily::Date: return 10;
    case TypeFamily::UniqueIdentifier: return 36;
  }
  return 0;
}

SQLSMALLINT ServerType::DecimalDigits() const {
  switch (family) {
    case TypeFamily::Decimal:
    case TypeFamily::Numeric: return static_cast<SQLSMALLINT>(scale);
    // Three digits of the second, matching the .fff counted in ColumnSize.
    case TypeFamily::DateTime: return 3;
    default: return 0;
  }
}

bool ServerType::IsCharacter() const {
  switch (family) {
    case TypeFamily::Char:
    case TypeFamily::VarChar:
    case TypeFamily::NChar:
    case TypeFamily::NVarChar:
    case TypeFamily::Text:
    case TypeFamily::NText: return true;
    default: return false;
  }
}

bool ServerType::IsBinary() const {
  return family == TypeFamily::Binary || family == TypeFamily::VarBinary || family == TypeFamily::Image;
}

bool ServerType::IsInteger() const {
  switch (family) {
    case TypeFamily::TinyInt:
    case TypeFamily::SmallInt:
    case TypeFamily::Int:
    case TypeFamily::BigInt:
    case TypeFamily::Bit: return true;
    default: return false;
  }
}

bool ServerType::IsDateTime() const {
  return family == TypeFamily::DateTime || family == TypeFamily::SmallDateTime || family == TypeFamily::Date;
}

std::string ServerType::TypeName() const {
  switch (family) {
    case TypeFamily::Char: return "char";
    case TypeFamily::VarChar: return "varchar";
    case TypeFamily::NChar: return "nchar";
    case TypeFamily::NVarChar: return "nvarchar";
    case TypeFamily::Text: return "text";
    case TypeFamily::NText: return "ntext";
    case TypeFamily::TinyInt: return "tinyint";
    case TypeFamily::SmallInt: return "smallint";
    case TypeFamily::Int: return "int";
    case TypeFamily::BigInt: return "bigint";
    case TypeFamily::Bit: return "bit";
    case TypeFamily::Real: return "real";
    case TypeFamily::Float: return "float";
    case TypeFamily::Decimal: return "decimal";
    case TypeFamily::Numeric: return "numeric";
    case TypeFamily::DateTime: return "datetime";
    case TypeFamily::SmallDateTime: return "smalldatetime";
    case TypeFamily::Date: return "date";
    case TypeFamily::UniqueIdentifier: return "uniqueidentifier";
    case TypeFamily::Binary: return "binary";
    case TypeFamily::VarBinary: return "varbinary";
    case TypeFamily::Image: return "image";
  }
  return "varchar";
}

SQLLEN ServerType::DisplaySize() const {
  switch (family) {
    case TypeFamily::TinyInt: return 3;
    // One more than the digits in ColumnSize, for a minus sign: -32768 takes 6. Tinyint has no
    // sign and stays at 3.
    case TypeFamily::SmallInt: return 6;
    case TypeFamily::Int: return 11;
    case TypeFamily::BigInt: return 20;
    case TypeFamily::Bit: return 1;
    case TypeFamily::Real: return 14;
    case TypeFamily::Float: return 24;
    case TypeFamily::Decimal:
    // Room for a sign and a decimal point: decimal(10, 2) gives 12.
    case TypeFamily::Numeric: return precision + 2;
    case TypeFamily::Binary:
    case TypeFamily::VarBinary:
    // Two hexadecimal digits a byte, so varbinary(10) gives 20. Doubling image's 2147483647 would
    // pass the 32-bit limit, so sizes above half of it are capped.
    case TypeFamily::Image: return static_cast<SQLLEN>(ColumnSize() > 1073741823 ? 2147483647 : ColumnSize() * 2);
    default: return static_cast<SQLLEN>(ColumnSize());
  }
}

SQLLEN ServerType::OctetLength() const {
  switch (family) {
    case TypeFamily::TinyInt:
    case TypeFamily::Bit: return 1;
    case TypeFamily::SmallInt: return 2;
    case TypeFamily::Int:
    case TypeFamily::Real: return 4;
    case TypeFamily::BigInt:
    case TypeFamily::Float: return 8;
    case TypeFamily::DateTime:
    // The size of the ODBC timestamp structure: six two-byte fields and a four-byte fraction. The
    // date structure has three two-byte fields, hence 6.
    case TypeFamily::SmallDateTime: return 16;
    case TypeFamily::Date: return 6;
    case TypeFamily::UniqueIdentifier: return 16;
    case TypeFamily::NChar:
    case TypeFamily::NVarChar: return static_cast<SQLLEN>(length) * 2;
    default: return static_cast<SQLLEN>(ColumnSize());
  }
}

std::optional<ServerType> ParseServerType(std::string_view declared) {
  declared = rtl::TrimView(declared);
  std::string_view name = declared;
  std::vector<std::string_view> arguments;
  if (auto open = declared.find('('); open != std::string_view::npos) {
    auto close = declared.rfind(')');
    if (close == std::string_view::npos || close < open) return std::nullopt;
    name = rtl::TrimView(declared.substr(0, open));
    std::string_view inside = declared.substr(open + 1, close - open - 1);
    while (true) {
      auto comma = inside.find(',');
      // Without a comma substr takes the rest, so decimal(10, 2) gives 10 and 2, and empty
      // parentheses give one empty argument, which makes varchar() fail below.
      arguments.push_back(rtl::TrimView(inside.substr(0, comma)));
      if (comma == std::string_view::npos) break;
      inside.remove_prefix(comma + 1);
    }
  }
  // Done after the arguments are cut off, so [varchar](20) is recognised as well as [int].
  if (name.size() > 2 && name.front() == '[' && name.back() == ']') name = name.substr(1, name.size() - 2);
  for (const NamedType& t : kTypes) {
    if (!rtl::SameText(name, t.name)) continue;
    ServerType type;
    type.family = t.family;
    type.length = t.defaultLength;
    if (type.family == TypeFamily::Decimal || type.family == TypeFamily::Numeric) {
      // Plain decimal means decimal(18, 0); decimal(10) changes the precision and leaves the scale
      // at 0.
      type.precision = 18;
      if (!arguments.empty()) {
        auto p = ParseNumber(arguments[0]);
        if (!p) return std::nullopt;
        type.precision = *p;
      }
      if (arguments.size() > 1) {
        auto s = ParseNumber(arguments[1]);
        if (!s) return std::nullopt;
        type.scale = *s;
      }
    } else if (!arguments.empty() && t.defaultLength > 0) {
      // Replaces the default from the table: varchar alone has length 1, varchar(20) has 20.
      // Arguments of a type such as int are ignored.
      auto n = ParseNumber(arguments[0]);
      if (!n) return std::nullopt;
      type.length = *n;
    } else if (type.family == TypeFamily::Float && !arguments.empty()) {
      // float(n) with n up to 24 is real.
      auto n = ParseNumber(arguments[0]);
      if (!n) return std::nullopt;
      // float(24) becomes real, float(25) stays float; n itself is not kept, so ColumnSize still
      // answers 53.
      if (*n <= 24) type.family = TypeFamily::Real;
    }
    return type;
  }
  return std::nullopt;
}

// 8000 is the longest length varchar(n) can be declared with.
ServerType UntypedExpressionType() { return MakeType(TypeFamily::VarChar, 8000); }

// Unlike ParseServerType, applies no default length: VarChar without a length gives 0, where
// parsing varchar gives 1. Decimal types get precision 18 and scale 0.
ServerType MakeType(TypeFamily family, int length) {
  ServerType type;
  type.family = family;
  type.length = length;
  if (family == TypeFamily::Decimal || family == TypeFamily::Numeric) type.precision = 18;
  return type;
}

}  // namespace sqlserver
