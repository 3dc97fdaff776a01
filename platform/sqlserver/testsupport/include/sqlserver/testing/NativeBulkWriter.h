// Test support: writes data files in SQL Server's native bulk format, field by field in the
// order of the table's columns (see driver/server/NativeBulkFile.h for the layout).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sqlserver::testing {

class NativeBulkWriter {
 public:
  // Fixed-length values; `nullable` says whether the column allows NULL, which puts a
  // one-byte length before the value.
  NativeBulkWriter& TinyInt(std::uint8_t value, bool nullable);
  NativeBulkWriter& SmallInt(std::int16_t value, bool nullable);
  NativeBulkWriter& Int(std::int32_t value, bool nullable);
  NativeBulkWriter& BigInt(std::int64_t value, bool nullable);
  NativeBulkWriter& Bit(bool value, bool nullable);
  NativeBulkWriter& Real(float value, bool nullable);
  NativeBulkWriter& Float(double value, bool nullable);
  // Milliseconds are rounded to the 1/300 second that datetime keeps.
  NativeBulkWriter& DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                             bool nullable);
  // The text form "6F9619FF-8B86-D011-B42D-00C04FC964FF".
  NativeBulkWriter& UniqueIdentifier(std::string_view guid, bool nullable);
  // A NULL of a nullable fixed-length column.
  NativeBulkWriter& FixedNull();

  // char, varchar, binary, varbinary: bytes with a two-byte length.
  NativeBulkWriter& Chars(std::string_view bytes);
  // nchar, nvarchar: the text (UTF-8 here) written as UTF-16LE with a two-byte byte count.
  NativeBulkWriter& WideChars(std::string_view utf8);
  // text, image: bytes with a four-byte length.
  NativeBulkWriter& LongChars(std::string_view bytes);
  // NULL of a variable-length column with a two- or four-byte length.
  NativeBulkWriter& VariableNull(int prefixLength = 2);

  // Raw bytes, for damaged files.
  NativeBulkWriter& Raw(std::string_view bytes);

  const std::string& Bytes() const { return bytes_; }
  void Save(const std::string& path) const;

 private:
  NativeBulkWriter& Fixed(std::uint64_t bits, int size, bool nullable);
  std::string bytes_;
};

}  // namespace sqlserver::testing
