/*
 * Decodes a native-format data file into rows, field by field in table column order.
 * ReadNativeRows first refuses columns it has no layout for, then walks the data with a single
 * Reader. No separator stands between fields or rows, so the position after one field is the start
 * of the next, and a wrong length would shift everything behind it. Each field is a length prefix,
 * if its column has one, and then a body that is cut out and decoded by type. Errors are thrown,
 * so a caller gets the rows of the whole file or none.
 */
#include "driver/server/NativeBulkFile.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

#include "driver/Diagnostics.h"
#include "driver/values/ValueText.h"
#include "rtl/Cp1250.h"
#include "rtl/Utf.h"

namespace sqlserver {

namespace {

SqlError UnexpectedEnd() {
  return ServerError("42000", 4832, "Bulk load: An unexpected end of file was encountered in the data file.");
}

SqlError ConversionError(std::size_t row, std::size_t column, const std::string& name) {
  return ServerError("42000", 4863,
                     "Bulk load data conversion error (truncation) for row " + std::to_string(row) + ", column " +
                         std::to_string(column) + " (" + name + ").");
}

class Reader {
 public:
  explicit Reader(std::string_view data) : data_(data) {}
  bool AtEnd() const { return position_ >= data_.size(); }
  // The returned view points into the file's data and copies nothing, so it is valid only as long
  // as that data is.
  std::string_view Take(std::size_t count) {
    // position_ never passes the size, so this subtraction cannot wrap, whereas position_ + count
    // could for a huge count.
    if (data_.size() - position_ < count) throw UnexpectedEnd();
    std::string_view bytes = data_.substr(position_, count);
    position_ += count;
    return bytes;
  }
  std::uint64_t Unsigned(std::size_t count) {
    std::string_view bytes = Take(count);
    std::uint64_t value = 0;
    // Little-endian: the loop starts at the last byte, so the bytes 34 12 become 0x12 and then
    // 0x1234. More than 8 bytes would not fit the result.
    for (std::size_t i = count; i-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return value;
  }

 private:
  std::string_view data_;
  std::size_t position_ = 0;
};

// nchar and nvarchar data are UTF-16LE.
std::string Utf16ToCp1250(std::string_view bytes) {
  std::u16string units;
  units.reserve(bytes.size() / 2);
  // An odd last byte would be left out here; ReadNativeRows refuses odd lengths before it calls
  // this.
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    units += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                   (static_cast<unsigned>(static_cast<unsigned char>(bytes[i + 1])) << 8));
  }
  return rtl::Utf8ToCp1250(rtl::Utf16ToUtf8(units));
}

// The value of a fixed-length field; none for a datetime outside the type's range.
std::optional<Value> FixedValue(const ServerType& type, std::string_view bytes) {
  // Holds at most 8 bytes, which is enough for the numeric and date types. The 16 bytes of a GUID
  // are passed on as they are instead.
  auto unsignedValue = [&] {
    std::uint64_t v = 0;
    for (std::size_t i = bytes.size(); i-- > 0;) v = (v << 8) | static_cast<unsigned char>(bytes[i]);
    return v;
  };
  switch (type.family) {
    case TypeFamily::TinyInt: return Value::Integer(static_cast<std::uint8_t>(unsignedValue()));
    // The cast to the type's own width brings back the sign: FF FF is read as 65535 and becomes
    // -1. A tinyint is unsigned, so FF stays 255.
    case TypeFamily::SmallInt: return Value::Integer(static_cast<std::int16_t>(unsignedValue()));
    case TypeFamily::Int: return Value::Integer(static_cast<std::int32_t>(unsignedValue()));
    case TypeFamily::BigInt: return Value::Integer(static_cast<std::int64_t>(unsignedValue()));
    case TypeFamily::Bit: return Value::Integer(unsignedValue() != 0 ? 1 : 0);
    case TypeFamily::Real: {
      std::uint32_t raw = static_cast<std::uint32_t>(unsignedValue());
      float f;
      // The bits are copied, not converted: 00 00 80 3F is read as 0x3F800000, which is the float
      // 1.0 and not that integer's value.
      std::memcpy(&f, &raw, sizeof f);
      return Value::Real(f);
    }
    case TypeFamily::Float: {
      std::uint64_t raw = unsignedValue();
      double d;
      std::memcpy(&d, &raw, sizeof d);
      return Value::Real(d);
    }
    case TypeFamily::DateTime: {
      std::uint64_t raw = unsignedValue();
      // The low half is the day count, which is signed because dates before 1900 are negative: -1
      // is 1899-12-31. The high half is the time of day.
      auto days = static_cast<std::int32_t>(static_cast<std::uint32_t>(raw & 0xFFFFFFFFu));
      auto ticks = static_cast<std::uint32_t>(raw >> 32);
      // The missing value becomes a conversion error in ReadNativeRows, which knows the row and
      // column to name.
      if (!IsDateTimeInRange(days, ticks)) return std::nullopt;
      return Value::Text(FormatDateTime(FromDaysAndTicks(days, ticks)));
    }
    case TypeFamily::SmallDateTime: {
      std::uint64_t raw = unsignedValue();
      auto days = static_cast<std::int32_t>(raw & 0xFFFFu);
      auto minutes = static_cast<std::uint32_t>(raw >> 16);
      // Minutes are turned into ticks of 1/300 second, so that both date types share one
      // conversion: 90 minutes are 90 * 60 * 300 = 1620000 ticks.
      return Value::Text(FormatDateTime(FromDaysAndTicks(days, minutes * 60u * 300u)));
    }
    case TypeFamily::UniqueIdentifier:
      return Value::Text(FormatGuid(GuidFromBytes(reinterpret_cast<const unsigned char*>(bytes.data()))));
    // Not reached from ReadNativeRows, which lets through only types that NativeFixedLength knows.
    // A type added there needs a case here too, or its values would load as NULL.
    default: return Value::Null();
  }
}

}  // namespace

int NativeFixedLength(const ServerType& type) {
  switch (type.family) {
    case TypeFamily::TinyInt:
    case TypeFamily::Bit: return 1;
    case TypeFamily::SmallInt: return 2;
    case TypeFamily::Int:
    case TypeFamily::Real:
    case TypeFamily::SmallDateTime: return 4;
    case TypeFamily::BigInt:
    case TypeFamily::Float:
    case TypeFamily::DateTime: return 8;
    case TypeFamily::UniqueIdentifier: return 16;
    // 0 stands both for variable-length types and for types without a layout; ReadNativeRows tells
    // them apart by IsCharacter and IsBinary.
    default: return 0;
  }
}

int NativePrefixLength(const TableColumn& column) {
  switch (column.type.family) {
    case TypeFamily::Char:
    case TypeFamily::VarChar:
    case TypeFamily::NChar:
    case TypeFamily::NVarChar:
    case TypeFamily::Binary:
    case TypeFamily::VarBinary: return 2;
    case TypeFamily::Text:
    case TypeFamily::NText:
    case TypeFamily::Image: return 4;
    // A fixed-length column that is not nullable has no prefix, so its field has no way to say
    // NULL. The variable-length types above have theirs whether nullable or not.
    default: return column.nullable ? 1 : 0;
  }
}

std::vector<Row> ReadNativeRows(std::string_view data, const std::vector<TableColumn>& columns) {
  // Checked before any byte is read, so a table with such a column is refused even when the file
  // is empty.
  for (const TableColumn& c : columns) {
    bool variable = c.type.IsCharacter() || c.type.IsBinary();
    if (!variable && NativeFixedLength(c.type) == 0) {
      throw ServerError(
          "42000", 4866,
          "The bulk load of column '" + c.name + "' is not supported: its type has no native layout here.");
    }
  }
  std::vector<Row> rows;
  Reader reader(data);
  while (!reader.AtEnd()) {
    Row row;
    std::size_t rowNumber = rows.size() + 1;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const TableColumn& c = columns[i];
      int prefix = NativePrefixLength(c);
      // The marker is a prefix with all bits set: 2 bytes give (1 << 16) - 1 = 0xFFFF. Eight bytes
      // need their own case, since shifting a 64-bit value by 64 is undefined.
      std::uint64_t nullMarker = prefix == 0 ? 0 : (prefix == 8 ? ~0ull : (1ull << (8 * prefix)) - 1);
      std::uint64_t length = prefix == 0 ? static_cast<std::uint64_t>(NativeFixedLength(c.type))
                                         : reader.Unsigned(static_cast<std::size_t>(prefix));
      // A NULL has no body, so the next field follows at once. A length of 0 is not NULL but an
      // empty value.
      if (prefix != 0 && length == nullMarker) {
        row.push_back(Value::Null());
        continue;
      }
      if (c.type.IsCharacter() || c.type.IsBinary()) {
        bool wide = c.type.family == TypeFamily::NChar || c.type.family == TypeFamily::NVarChar ||
                    c.type.family == TypeFamily::NText;
        // The column's length counts characters but the prefix counts bytes: nvarchar(10) takes up
        // to 20 bytes, varchar(10) up to 10.
        std::uint64_t limit = prefix == 4 ? 0x7FFFFFFFull : static_cast<std::uint64_t>(c.type.length) * (wide ? 2 : 1);
        // Tested before the bytes are taken, so an overlong length is reported with its row and
        // column and not as an unexpected end of file.
        if (length > limit || (wide && length % 2 != 0)) throw ConversionError(rowNumber, i + 1, c.name);
        std::string_view bytes = reader.Take(static_cast<std::size_t>(length));
        if (c.type.IsBinary())
          row.push_back(Value::Blob(std::string(bytes)));
        else
          row.push_back(Value::Text(wide ? Utf16ToCp1250(bytes) : std::string(bytes)));
        continue;
      }
      // Can differ only when the length came from a prefix: a nullable int whose prefix says 2 is
      // refused, as only 4 or the NULL marker fits.
      if (length != static_cast<std::uint64_t>(NativeFixedLength(c.type)))
        throw ConversionError(rowNumber, i + 1, c.name);
      std::optional<Value> value = FixedValue(c.type, reader.Take(static_cast<std::size_t>(length)));
      if (!value) throw ConversionError(rowNumber, i + 1, c.name);
      row.push_back(std::move(*value));
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace sqlserver
