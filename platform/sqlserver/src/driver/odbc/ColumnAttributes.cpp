/*
 * Answers an application's questions about result columns, either several basics in one call or
 * one descriptor field at a time. Both functions look the column up on the statement and derive
 * their answers from its description, mostly from the server type. Names go through CopyText, and
 * one that does not fit leaves a truncation record in the statement's diagnostics and returns
 * SQL_SUCCESS_WITH_INFO.
 */
#include "driver/odbc/ColumnAttributes.h"

#include "driver/odbc/OdbcText.h"
#include "driver/odbc/Statement.h"

namespace sqlserver {

SQLRETURN DescribeColumn(Statement& s, SQLUSMALLINT column, SQLCHAR* name, SQLSMALLINT bufferLength,
                         SQLSMALLINT* nameLength, SQLSMALLINT* dataType, SQLULEN* columnSize,
                         SQLSMALLINT* decimalDigits, SQLSMALLINT* nullable) {
  // Looked up before any output is written. Each output pointer is optional, so an application
  // passes null for what it does not need.
  const ColumnDescription& c = s.Column(column);
  if (dataType != nullptr) *dataType = c.type.OdbcType();
  if (columnSize != nullptr) *columnSize = c.type.ColumnSize();
  if (decimalDigits != nullptr) *decimalDigits = c.type.DecimalDigits();
  if (nullable != nullptr) *nullable = c.nullable;
  // Copied last, so a truncated name still leaves all the other outputs filled in.
  if (CopyText(c.name, name, bufferLength, nameLength)) {
    NoteTruncation(s.diagnostics);
    return SQL_SUCCESS_WITH_INFO;
  }
  return SQL_SUCCESS;
}

SQLRETURN ColumnAttribute(Statement& s, SQLUSMALLINT column, SQLUSMALLINT field, SQLPOINTER text,
                          SQLSMALLINT bufferLength, SQLSMALLINT* stringLength, SQLLEN* number) {
  // The column count belongs to the whole result, so it is answered before the lookup and the
  // column number is not examined.
  if (field == SQL_DESC_COUNT || field == SQL_COLUMN_COUNT) {
    if (number != nullptr) *number = s.NumResultCols();
    return SQL_SUCCESS;
  }
  const ColumnDescription& c = s.Column(column);
  // A field answers through one of two channels: strings use text and stringLength, numbers use
  // number. The channel not used is left unwritten, so the application must read the one that fits
  // the field.
  auto textValue = [&](const std::string& value) {
    if (CopyText(value, text, bufferLength, stringLength)) {
      NoteTruncation(s.diagnostics);
      return SQL_SUCCESS_WITH_INFO;
    }
    return SQL_SUCCESS;
  };
  auto numeric = [&](SQLLEN value) {
    if (number != nullptr) *number = value;
    return SQL_SUCCESS;
  };
  SQLSMALLINT type = c.type.OdbcType();
  switch (field) {
    case SQL_DESC_NAME:
    case SQL_DESC_LABEL:
    case SQL_DESC_BASE_COLUMN_NAME:
    case SQL_COLUMN_NAME: return textValue(c.name);
    case SQL_DESC_TYPE_NAME: return textValue(c.type.TypeName());
    // The source table of a result column is not tracked here, so these fields succeed with an
    // empty string instead of failing.
    case SQL_DESC_TABLE_NAME:
    case SQL_DESC_BASE_TABLE_NAME:
    case SQL_DESC_SCHEMA_NAME:
    case SQL_DESC_CATALOG_NAME:
    case SQL_DESC_LITERAL_PREFIX:
    case SQL_DESC_LITERAL_SUFFIX:
    case SQL_DESC_LOCAL_TYPE_NAME: return textValue("");
    case SQL_DESC_CONCISE_TYPE: return numeric(type);
    // The verbose type groups dates and timestamps under SQL_DATETIME, while the concise type
    // above keeps them apart. For all other types the two are equal.
    case SQL_DESC_TYPE: return numeric(type == SQL_TYPE_TIMESTAMP || type == SQL_TYPE_DATE ? SQL_DATETIME : type);
    case SQL_DESC_LENGTH:
    case SQL_COLUMN_LENGTH:
    case SQL_DESC_PRECISION:
    case SQL_COLUMN_PRECISION: return numeric(static_cast<SQLLEN>(c.type.ColumnSize()));
    case SQL_DESC_OCTET_LENGTH: return numeric(c.type.OctetLength());
    case SQL_DESC_SCALE:
    case SQL_COLUMN_SCALE: return numeric(c.type.DecimalDigits());
    case SQL_DESC_DISPLAY_SIZE: return numeric(c.type.DisplaySize());
    case SQL_DESC_NULLABLE:
    case SQL_COLUMN_NULLABLE: return numeric(c.nullable);
    case SQL_DESC_UNSIGNED: {
      bool decimal = c.type.family == TypeFamily::Decimal || c.type.family == TypeFamily::Numeric;
      // Tinyint and bit are the integer types without a sign. Types that are not numbers also
      // report SQL_TRUE, as ODBC expects, so a varchar column counts as unsigned.
      bool signedNumber =
          (c.type.IsInteger() && c.type.family != TypeFamily::TinyInt && c.type.family != TypeFamily::Bit) ||
          c.type.IsApproximate() || decimal;
      return numeric(signedNumber ? SQL_FALSE : SQL_TRUE);
    }
    case SQL_DESC_FIXED_PREC_SCALE: return numeric(SQL_FALSE);
    case SQL_DESC_AUTO_UNIQUE_VALUE: return numeric(SQL_FALSE);
    case SQL_DESC_CASE_SENSITIVE: return numeric(SQL_FALSE);
    case SQL_DESC_SEARCHABLE:
      // Text and image columns can be searched only with LIKE, which is what SQL_PRED_CHAR says.
      return numeric(c.type.family == TypeFamily::Text || c.type.family == TypeFamily::Image ? SQL_PRED_CHAR
                                                                                             : SQL_PRED_SEARCHABLE);
    case SQL_DESC_UPDATABLE: return numeric(SQL_ATTR_READONLY);
    case SQL_DESC_NUM_PREC_RADIX:
      // The radix tells how to read the precision: 2 means bits, for approximate types, 10 means
      // decimal digits, and 0 marks a type that is not numeric.
      return numeric(
          c.type.IsApproximate()                                                                                 ? 2
          : (c.type.IsInteger() || c.type.family == TypeFamily::Decimal || c.type.family == TypeFamily::Numeric) ? 10
                                                                                                                 : 0);
    // An expression without an alias has an empty name, and that alone decides this answer.
    case SQL_DESC_UNNAMED: return numeric(c.name.empty() ? SQL_UNNAMED : SQL_NAMED);
    default: throw DriverError("HY091", "Invalid descriptor field identifier");
  }
}

}  // namespace sqlserver
