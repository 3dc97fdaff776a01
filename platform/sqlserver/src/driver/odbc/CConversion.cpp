/*
 * Converts values in both directions between application C buffers and the driver's Value, which
 * holds NULL, an integer, a double, text or a blob. ParameterValue takes the incoming side: it
 * reads the buffer by its C type and normalises the result for the parameter's SQL type.
 * WriteValue takes the outgoing side: character and binary targets can be delivered in pieces
 * through a caller-held offset, while fixed-size targets are converted and written whole.
 * ValueAsText defines the text form of a column value and serves the character path. Conversions
 * that cannot be done are thrown as SqlError with the matching SQLSTATE.
 */
#include "driver/odbc/CConversion.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>

#include "driver/Diagnostics.h"
#include "driver/values/ValueText.h"
#include "rtl/StringUtils.h"

namespace sqlserver {

namespace {

SqlError InvalidCharacterValue() { return DriverError("22018", "Invalid character value for cast specification"); }
SqlError RestrictedType() { return DriverError("07006", "Restricted data type attribute violation"); }
SqlError OutOfRange() { return DriverError("22003", "Numeric value out of range"); }
SqlError InvalidDateTime() { return DriverError("22007", "Invalid datetime format"); }

// Accepts only text that is an integer from end to end after trimming: " +42 " gives 42, while
// "4.0", "12abc", an empty string or a number beyond 64 bits gives no value. Callers choose the
// error or a fallback.
std::optional<std::int64_t> ParseInteger(std::string_view s) {
  s = rtl::TrimView(s);
  // from_chars does not accept a leading plus sign, so it is removed first.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  std::int64_t v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // Comparing end with the end of the input rejects trailing characters, which from_chars by
  // itself would leave unread without an error.
  if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
  return v;
}

// Works like ParseInteger but also takes fractions and exponents, so "1e3" gives 1000. from_chars
// ignores the locale, so the decimal separator is a point on every machine.
std::optional<double> ParseDouble(std::string_view s) {
  s = rtl::TrimView(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  double v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
  return v;
}

// Copies instead of casting the pointer, because a bound buffer need not be aligned for T. A short
// buffer leaves the remaining bytes zero, and surplus bytes are ignored.
template <typename T>
T Read(std::string_view bytes) {
  T value{};
  std::memcpy(&value, bytes.data(), std::min(bytes.size(), sizeof value));
  return value;
}

// The target must have room for sizeof(T) bytes and may be unaligned. T decides how much is
// written, so the argument's type matters at each call.
template <typename T>
void Write(void* target, T value) {
  std::memcpy(target, &value, sizeof value);
}

bool IsIntegerSqlType(SQLSMALLINT t) {
  return t == SQL_INTEGER || t == SQL_SMALLINT || t == SQL_TINYINT || t == SQL_BIGINT || t == SQL_BIT;
}
// Decimal and numeric are included, so parameters of those types are carried as doubles, just like
// real and float.
bool IsApproximateSqlType(SQLSMALLINT t) {
  return t == SQL_REAL || t == SQL_FLOAT || t == SQL_DOUBLE || t == SQL_DECIMAL || t == SQL_NUMERIC;
}
// Covers both the ODBC 3 codes and the older ODBC 2 ones, since an application may bind with
// either.
bool IsDateTimeSqlType(SQLSMALLINT t) {
  return t == SQL_TYPE_TIMESTAMP || t == SQL_TYPE_DATE || t == SQL_TIMESTAMP || t == SQL_DATE;
}

// to_chars without a precision gives the shortest text that reads back to the same number. The
// single flag matters because a float 0.1 widened to double would print as 0.10000000149011612;
// formatted as a float it is 0.1.
std::string FormatDouble(double v, bool single) {
  char text[64];
  auto result = single ? std::to_chars(text, text + sizeof text, static_cast<float>(v))
                       : std::to_chars(text, text + sizeof text, v);
  return std::string(text, result.ptr);
}

// A number parameter stored as its SQL type wants it.
Value NumberFor(SQLSMALLINT sqlType, std::optional<std::int64_t> integer, double real) {
  if (IsIntegerSqlType(sqlType)) {
    if (integer) return Value::Integer(*integer);
    // A fraction bound to an integer type is cut toward zero: 3.9 becomes 3 and -3.9 becomes -3.
    return Value::Integer(static_cast<std::int64_t>(std::trunc(real)));
  }
  if (IsApproximateSqlType(sqlType)) return Value::Real(integer ? static_cast<double>(*integer) : real);
  // A number has no meaning as a date or a GUID, so these pairs end in 07006 before the text
  // fallback below.
  if (IsDateTimeSqlType(sqlType) || sqlType == SQL_GUID) throw RestrictedType();
  if (integer) return Value::Text(std::to_string(*integer));
  return Value::Text(FormatDouble(real, false));
}

// Character input is parsed here, at bind time, so malformed text fails with 22018 or 22007 before
// a value is stored. Trimming applies to parsing only; character and binary types keep their text
// exactly, blanks included.
Value TextFor(SQLSMALLINT sqlType, std::string text) {
  if (IsIntegerSqlType(sqlType)) {
    auto v = ParseInteger(text);
    if (!v) throw InvalidCharacterValue();
    return Value::Integer(*v);
  }
  if (IsApproximateSqlType(sqlType)) {
    auto v = ParseDouble(text);
    if (!v) throw InvalidCharacterValue();
    return Value::Real(*v);
  }
  if (IsDateTimeSqlType(sqlType)) {
    auto parts = ParseDateTime(rtl::TrimView(text));
    if (!parts) throw InvalidDateTime();
    // Parsing, rounding and formatting again gives equal moments the same stored text, however the
    // application spelled them.
    return Value::Text(FormatDateTime(RoundToDateTimeTicks(*parts)));
  }
  if (sqlType == SQL_GUID) {
    auto guid = ParseGuid(rtl::TrimView(text));
    if (!guid) throw InvalidCharacterValue();
    // Rewritten through the parsed GUID so that different spellings of one identifier are stored
    // alike.
    return Value::Text(FormatGuid(*guid));
  }
  if (sqlType == SQL_BINARY || sqlType == SQL_VARBINARY || sqlType == SQL_LONGVARBINARY)
    return Value::Blob(std::move(text));
  return Value::Text(std::move(text));
}

// Gives no value both for a Value that is not text and for text that does not parse; callers that
// need to tell these apart check the kind first.
std::optional<DateTimeParts> StoredDateTime(const Value& v) {
  if (v.kind != Value::Kind::Text) return std::nullopt;
  return ParseDateTime(v.bytes);
}

std::string HexText(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  // The unsigned type is needed for the shift: byte AB gives index 10 and then 11, so "AB",
  // whereas a signed char would be negative and index outside the digit table.
  for (unsigned char c : bytes) {
    hex += kDigits[c >> 4];
    hex += kDigits[c & 15];
  }
  return hex;
}

// A text value that is its own text: no datetime or uniqueidentifier to write in the server's
// form, no fixed-length padding.
bool IsItsOwnText(const Value& value, const ServerType& type) {
  // These tests mirror the rewriting branches of ValueAsText. A new rewriting rule there has to be
  // excluded here too, or the stored bytes would be sent without it.
  return value.kind == Value::Kind::Text && !type.IsDateTime() && type.family != TypeFamily::UniqueIdentifier &&
         !(type.IsFixedCharacter() && value.bytes.size() < static_cast<std::size_t>(type.length));
}

// The bytes SQL_C_CHAR or SQL_C_BINARY receive: the value's own where it holds them, else
// `converted`.
std::string_view OutputBytes(const Value& value, const ServerType& type, SQLSMALLINT cType, std::string& converted) {
  if (cType == SQL_C_BINARY) {
    if (value.kind == Value::Kind::Text || value.kind == Value::Kind::Blob) {
      // As binary, a GUID is the 16 bytes of the SQLGUID structure and not its text. Text that
      // does not parse as a GUID falls through to the stored bytes.
      if (type.family == TypeFamily::UniqueIdentifier) {
        auto guid = ParseGuid(value.bytes);
        if (guid) return converted.assign(reinterpret_cast<const char*>(&*guid), sizeof(SQLGUID));
      }
      return value.bytes;
    }
    if (value.kind == Value::Kind::Integer) {
      // Sends the integer's in-memory bytes: all 8 for bigint, the first 4 for the other types,
      // which on a little-endian machine are the low half.
      return converted.assign(reinterpret_cast<const char*>(&value.integer), type.family == TypeFamily::BigInt ? 8 : 4);
    }
    // Only a real can arrive here, because WriteValue deals with NULL before calling.
    return converted.assign(reinterpret_cast<const char*>(&value.real), sizeof(double));
  }
  if (IsItsOwnText(value, type)) return value.bytes;
  return converted = ValueAsText(value, type);
}

// No value means the kind has no numeric reading, as with NULL or a blob, and callers turn that
// into 07006. Text that is not a number is a different failure and throws 22018 straight away.
std::optional<double> NumericValue(const Value& v) {
  switch (v.kind) {
    case Value::Kind::Integer: return static_cast<double>(v.integer);
    case Value::Kind::Real: return v.real;
    case Value::Kind::Text: {
      auto d = ParseDouble(v.bytes);
      if (!d) throw InvalidCharacterValue();
      return d;
    }
    default: return std::nullopt;
  }
}

// Brings each source kind to a 64-bit integer first and then does one range check against T, so
// all integer targets share the same rules.
template <typename T>
void WriteInteger(const Value& value, const ServerType& type, void* target) {
  if (type.IsDateTime() || type.family == TypeFamily::UniqueIdentifier) throw RestrictedType();
  std::int64_t v = 0;
  if (value.kind == Value::Kind::Integer) {
    v = value.integer;
  } else if (value.kind == Value::Kind::Text) {
    // The exact integer parse is tried first because a double holds only 53 bits: 9007199254740993
    // would come back as 9007199254740992. Text such as "12.7" takes the second route and becomes
    // 12.
    if (auto i = ParseInteger(value.bytes))
      v = *i;
    else if (auto d = ParseDouble(value.bytes))
      v = static_cast<std::int64_t>(std::trunc(*d));
    else
      throw InvalidCharacterValue();
  } else if (value.kind == Value::Kind::Real) {
    // The limit lies just under 2^63, about 9.223e18, so the cast below stays defined. NaN and
    // infinities are caught by the first test.
    if (!std::isfinite(value.real) || std::fabs(value.real) > 9.2e18) throw OutOfRange();
    v = static_cast<std::int64_t>(std::trunc(value.real));
  } else {
    throw RestrictedType();
  }
  // The upper bound is compared as unsigned because the maximum of uint64_t does not fit in
  // int64_t, and the v > 0 test keeps negative numbers from turning into huge ones. For an 8-bit
  // unsigned target, 300 exceeds 255 and -1 is below 0, so both give 22003.
  if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
      (v > 0 && static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(std::numeric_limits<T>::max())))
    throw OutOfRange();
  Write(target, static_cast<T>(v));
}

}  // namespace

SQLSMALLINT DefaultCType(SQLSMALLINT sqlType) {
  switch (sqlType) {
    case SQL_INTEGER: return SQL_C_SLONG;
    case SQL_SMALLINT: return SQL_C_SSHORT;
    // SQL Server's tinyint runs from 0 to 255, so its natural C type is the unsigned byte.
    case SQL_TINYINT: return SQL_C_UTINYINT;
    case SQL_BIGINT: return SQL_C_SBIGINT;
    case SQL_BIT: return SQL_C_BIT;
    case SQL_REAL: return SQL_C_FLOAT;
    case SQL_FLOAT:
    case SQL_DOUBLE: return SQL_C_DOUBLE;
    case SQL_TYPE_TIMESTAMP: return SQL_C_TYPE_TIMESTAMP;
    case SQL_TYPE_DATE: return SQL_C_TYPE_DATE;
    case SQL_GUID: return SQL_C_GUID;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY: return SQL_C_BINARY;
    // Decimal and numeric end up here along with the character types, so by default they are
    // exchanged as text.
    default: return SQL_C_CHAR;
  }
}

// IsKnownCType treats a nonzero size as a supported type. Adding a type here therefore also calls
// for a case in the switches of ParameterValue and WriteValue, which otherwise answer HY003.
std::size_t FixedCTypeSize(SQLSMALLINT cType) {
  switch (cType) {
    // The ODBC long is 32 bits on every platform, whatever the size of the compiler's own long.
    case SQL_C_LONG:
    case SQL_C_SLONG:
    case SQL_C_ULONG: return 4;
    case SQL_C_SHORT:
    case SQL_C_SSHORT:
    case SQL_C_USHORT: return 2;
    case SQL_C_TINYINT:
    case SQL_C_STINYINT:
    case SQL_C_UTINYINT:
    case SQL_C_BIT: return 1;
    case SQL_C_SBIGINT:
    case SQL_C_UBIGINT: return 8;
    case SQL_C_FLOAT: return sizeof(float);
    case SQL_C_DOUBLE: return sizeof(double);
    case SQL_C_TYPE_TIMESTAMP:
    case SQL_C_TIMESTAMP: return sizeof(SQL_TIMESTAMP_STRUCT);
    case SQL_C_TYPE_DATE:
    case SQL_C_DATE: return sizeof(SQL_DATE_STRUCT);
    case SQL_C_TYPE_TIME:
    case SQL_C_TIME: return sizeof(SQL_TIME_STRUCT);
    case SQL_C_GUID: return sizeof(SQLGUID);
    default: return 0;
  }
}

bool IsKnownCType(SQLSMALLINT cType) {
  // Character, binary and default are named one by one because their size is reported as 0.
  return cType == SQL_C_CHAR || cType == SQL_C_BINARY || cType == SQL_C_DEFAULT || FixedCTypeSize(cType) != 0;
}

Value ParameterValue(SQLSMALLINT cType, SQLSMALLINT sqlType, std::string_view bytes) {
  // Resolved before the switch, so a default binding follows exactly the same path as an explicit
  // one.
  if (cType == SQL_C_DEFAULT) cType = DefaultCType(sqlType);
  switch (cType) {
    case SQL_C_CHAR: return TextFor(sqlType, std::string(bytes));
    case SQL_C_BINARY:
      // A binary buffer of exactly 16 bytes for a GUID parameter is taken as the structure and
      // stored as GUID text; other lengths stay a blob.
      if (sqlType == SQL_GUID && bytes.size() == sizeof(SQLGUID)) return Value::Text(FormatGuid(Read<SQLGUID>(bytes)));
      return Value::Blob(std::string(bytes));
    // The exact width and signedness given to Read decide the value: the byte FF is -1 as a signed
    // tinyint and 255 as an unsigned one.
    case SQL_C_LONG:
    case SQL_C_SLONG: return NumberFor(sqlType, Read<std::int32_t>(bytes), 0);
    case SQL_C_ULONG: return NumberFor(sqlType, Read<std::uint32_t>(bytes), 0);
    case SQL_C_SHORT:
    case SQL_C_SSHORT: return NumberFor(sqlType, Read<std::int16_t>(bytes), 0);
    case SQL_C_USHORT: return NumberFor(sqlType, Read<std::uint16_t>(bytes), 0);
    case SQL_C_TINYINT:
    case SQL_C_STINYINT: return NumberFor(sqlType, Read<std::int8_t>(bytes), 0);
    case SQL_C_UTINYINT:
    case SQL_C_BIT: return NumberFor(sqlType, Read<std::uint8_t>(bytes), 0);
    case SQL_C_SBIGINT: return NumberFor(sqlType, Read<std::int64_t>(bytes), 0);
    case SQL_C_UBIGINT: return NumberFor(sqlType, static_cast<std::int64_t>(Read<std::uint64_t>(bytes)), 0);
    case SQL_C_FLOAT: return NumberFor(sqlType, std::nullopt, Read<float>(bytes));
    case SQL_C_DOUBLE: return NumberFor(sqlType, std::nullopt, Read<double>(bytes));
    case SQL_C_TYPE_TIMESTAMP:
    case SQL_C_TIMESTAMP: {
      auto ts = Read<SQL_TIMESTAMP_STRUCT>(bytes);
      // The structure comes from the application unchecked, so each field is tested before
      // formatting. The fraction is in billionths of a second, so 999999999 is the largest value
      // below a full second.
      if (!IsValidDate(ts.year, ts.month, ts.day) || ts.hour > 23 || ts.minute > 59 || ts.second > 59 ||
          ts.fraction > 999999999)
        throw DriverError("22008", "Datetime field overflow");
      DateTimeParts p{ts.year, ts.month, ts.day, ts.hour, ts.minute, ts.second, ts.fraction};
      // Uses the same rounding as datetime text in TextFor, so both ways of binding one moment
      // store the same value.
      return Value::Text(FormatDateTime(RoundToDateTimeTicks(p)));
    }
    case SQL_C_TYPE_DATE:
    case SQL_C_DATE: {
      auto d = Read<SQL_DATE_STRUCT>(bytes);
      if (!IsValidDate(d.year, d.month, d.day)) throw DriverError("22008", "Datetime field overflow");
      // A date is stored as that day at midnight, which leaves nothing to round.
      return Value::Text(FormatDateTime(DateTimeParts{d.year, d.month, d.day, 0, 0, 0, 0}));
    }
    case SQL_C_GUID: return Value::Text(FormatGuid(Read<SQLGUID>(bytes)));
    default: throw DriverError("HY003", "Invalid application buffer type");
  }
}

// NULL yields an empty string, so a caller that must tell it from empty text has to test IsNull
// first, as WriteValue does.
std::string ValueAsText(const Value& value, const ServerType& type) {
  switch (value.kind) {
    case Value::Kind::Null: return {};
    case Value::Kind::Integer:
      if (type.family == TypeFamily::Decimal || type.family == TypeFamily::Numeric) {
        char text[64];
        // Decimal and numeric always show the column's full scale: with scale 2, an integer 5
        // reads 5.00 and a real 12.5 reads 12.50.
        std::snprintf(text, sizeof text, "%.*f", type.scale, static_cast<double>(value.integer));
        return text;
      }
      return std::to_string(value.integer);
    case Value::Kind::Real:
      if (type.family == TypeFamily::Decimal || type.family == TypeFamily::Numeric) {
        char text[64];
        std::snprintf(text, sizeof text, "%.*f", type.scale, value.real);
        return text;
      }
      return FormatDouble(value.real, type.family == TypeFamily::Real);
    // A blob in a character column is already text. In any other column each byte becomes two hex
    // digits without a prefix, so the bytes 4A 2F read 4A2F.
    case Value::Kind::Blob: return type.IsCharacter() ? value.bytes : HexText(value.bytes);
    case Value::Kind::Text: break;
  }
  if (type.IsDateTime()) {
    // Text that does not parse as a datetime is not an error here; it falls through and is
    // returned as stored.
    if (auto parts = ParseDateTime(value.bytes)) {
      std::string text = FormatDateTime(*parts);
      // Ten characters is the length of a yyyy-mm-dd date, so the time part is dropped for date
      // columns.
      return type.family == TypeFamily::Date ? text.substr(0, 10) : text;
    }
  }
  if (type.family == TypeFamily::UniqueIdentifier) {
    if (auto guid = ParseGuid(value.bytes)) return FormatGuid(*guid);
  }
  if (type.IsFixedCharacter() && value.bytes.size() < static_cast<std::size_t>(type.length)) {
    // Fixed-length columns are blank-padded to their declared length: "ab" in a column of length 5
    // gets three spaces.
    return value.bytes + std::string(static_cast<std::size_t>(type.length) - value.bytes.size(), ' ');
  }
  return value.bytes;
}

WriteOutcome WriteValue(const Value& value, const ServerType& type, SQLSMALLINT cType, void* target,
                        SQLLEN bufferLength, SQLLEN* indicator, std::size_t& offset) {
  // Must come first, since all later branches compare cType and none of them knows SQL_C_DEFAULT.
  if (cType == SQL_C_DEFAULT) cType = DefaultCType(type.OdbcType());
  if (value.IsNull()) {
    // NULL can be reported only through the indicator, so its absence is an error even when there
    // is a data buffer. The data buffer and the offset stay untouched.
    if (indicator == nullptr) throw DriverError("22002", "Indicator variable required but not supplied");
    *indicator = SQL_NULL_DATA;
    return WriteOutcome::Complete;
  }
  if (cType == SQL_C_CHAR || cType == SQL_C_BINARY) {
    // Declared outside the call because bytes may point into it until the copy is done.
    std::string converted;
    const std::string_view bytes = OutputBytes(value, type, cType, converted);
    // The offset counts bytes of the converted form, not of the stored value, so the conversion
    // must come out the same on each call for the pieces to join up.
    std::size_t remaining = bytes.size() > offset ? bytes.size() - offset : 0;
    // Character targets give up one byte to the terminator, so a buffer of length 1 receives only
    // the terminator.
    std::size_t room = bufferLength <= 0 ? 0 : static_cast<std::size_t>(bufferLength) - (cType == SQL_C_CHAR ? 1 : 0);
    std::size_t count = std::min(remaining, room);
    if (target != nullptr && bufferLength > 0) {
      std::memcpy(target, bytes.data() + offset, count);
      if (cType == SQL_C_CHAR) static_cast<char*>(target)[count] = '\0';
    }
    // Reports what was left before this piece, not what was copied, so the application can size
    // its next buffer.
    if (indicator != nullptr) *indicator = static_cast<SQLLEN>(remaining);
    // The blob AB CD read as characters into a 3-byte buffer first gives "AB", indicator 4, offset
    // 2 and Truncated; the second call gives "CD", indicator 2 and Complete.
    offset += count;
    return count < remaining ? WriteOutcome::Truncated : WriteOutcome::Complete;
  }
  if (target == nullptr) {
    // A column bound with its indicator alone learns only its length or NULL.
    if (indicator == nullptr) throw DriverError("HY009", "Invalid use of null pointer");
    *indicator = static_cast<SQLLEN>(FixedCTypeSize(cType));
    return WriteOutcome::Complete;
  }
  // Fixed-size targets ignore bufferLength and offset, so the application's buffer must be at
  // least as large as the C type.
  switch (cType) {
    case SQL_C_LONG:
    case SQL_C_SLONG: WriteInteger<std::int32_t>(value, type, target); break;
    case SQL_C_ULONG: WriteInteger<std::uint32_t>(value, type, target); break;
    case SQL_C_SHORT:
    case SQL_C_SSHORT: WriteInteger<std::int16_t>(value, type, target); break;
    case SQL_C_USHORT: WriteInteger<std::uint16_t>(value, type, target); break;
    case SQL_C_TINYINT:
    case SQL_C_STINYINT: WriteInteger<std::int8_t>(value, type, target); break;
    case SQL_C_UTINYINT: WriteInteger<std::uint8_t>(value, type, target); break;
    case SQL_C_SBIGINT: WriteInteger<std::int64_t>(value, type, target); break;
    case SQL_C_UBIGINT: WriteInteger<std::uint64_t>(value, type, target); break;
    case SQL_C_BIT: {
      auto n = NumericValue(value);
      if (!n || type.IsDateTime() || type.family == TypeFamily::UniqueIdentifier) throw RestrictedType();
      // Fractions between 0 and 2 are cut to a bit: 0.5 becomes 0 and 1.5 becomes 1, while 2 and
      // negative numbers give 22003.
      if (*n < 0 || *n >= 2) throw OutOfRange();
      Write<unsigned char>(target, *n >= 1 ? 1 : 0);
      break;
    }
    case SQL_C_FLOAT:
    case SQL_C_DOUBLE: {
      // Tested before NumericValue, so a datetime or GUID column reports 07006 and not the 22018
      // its text would cause when parsed as a number.
      if (type.IsDateTime() || type.family == TypeFamily::UniqueIdentifier) throw RestrictedType();
      auto n = NumericValue(value);
      if (!n) throw RestrictedType();
      if (cType == SQL_C_FLOAT) {
        // Only finite numbers can overflow: 1e39 is refused, while an infinity already held in the
        // value passes through as a float infinity.
        if (std::isfinite(*n) && std::fabs(*n) > std::numeric_limits<float>::max()) throw OutOfRange();
        Write(target, static_cast<float>(*n));
      } else {
        Write(target, *n);
      }
      break;
    }
    case SQL_C_TYPE_TIMESTAMP:
    case SQL_C_TIMESTAMP:
    case SQL_C_TYPE_DATE:
    case SQL_C_DATE:
    case SQL_C_TYPE_TIME:
    case SQL_C_TIME: {
      // Character columns are allowed as well, since their text may hold a datetime; whether it
      // really does is settled by the parse that follows, with 22007 on failure.
      if (value.kind != Value::Kind::Text || !(type.IsDateTime() || type.IsCharacter())) throw RestrictedType();
      auto p = StoredDateTime(value);
      if (!p) throw InvalidDateTime();
      if (cType == SQL_C_TYPE_TIMESTAMP || cType == SQL_C_TIMESTAMP) {
        // The fraction field uses billionths of a second, so the nanoseconds go in without
        // scaling.
        SQL_TIMESTAMP_STRUCT ts{static_cast<SQLSMALLINT>(p->year),
                                static_cast<SQLUSMALLINT>(p->month),
                                static_cast<SQLUSMALLINT>(p->day),
                                static_cast<SQLUSMALLINT>(p->hour),
                                static_cast<SQLUSMALLINT>(p->minute),
                                static_cast<SQLUSMALLINT>(p->second),
                                p->nanoseconds};
        Write(target, ts);
      } else if (cType == SQL_C_TYPE_DATE || cType == SQL_C_DATE) {
        SQL_DATE_STRUCT d{static_cast<SQLSMALLINT>(p->year), static_cast<SQLUSMALLINT>(p->month),
                          static_cast<SQLUSMALLINT>(p->day)};
        Write(target, d);
      } else {
        // This structure has no fraction field, so anything below a second is dropped, as is the
        // date.
        SQL_TIME_STRUCT t{static_cast<SQLUSMALLINT>(p->hour), static_cast<SQLUSMALLINT>(p->minute),
                          static_cast<SQLUSMALLINT>(p->second)};
        Write(target, t);
      }
      break;
    }
    case SQL_C_GUID: {
      // A 16-byte blob is taken to be a SQLGUID already and is copied unchanged; any other blob
      // ends in 07006 below.
      if (value.kind == Value::Kind::Blob && value.bytes.size() == sizeof(SQLGUID)) {
        std::memcpy(target, value.bytes.data(), sizeof(SQLGUID));
        break;
      }
      if (value.kind != Value::Kind::Text || !(type.family == TypeFamily::UniqueIdentifier || type.IsCharacter()))
        throw RestrictedType();
      auto guid = ParseGuid(value.bytes);
      if (!guid) throw InvalidCharacterValue();
      Write(target, *guid);
      break;
    }
    default: throw DriverError("HY003", "Invalid application buffer type");
  }
  // Set only once the conversion has succeeded, so a thrown error leaves the application's
  // indicator as it was.
  if (indicator != nullptr) *indicator = static_cast<SQLLEN>(FixedCTypeSize(cType));
  return WriteOutcome::Complete;
}

}  // namespace sqlserver
