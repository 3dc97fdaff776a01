#include "sqlserver/testing/NativeBulkWriter.h"

#include <cstring>
#include <fstream>
#include <stdexcept>

#include "driver/values/ValueText.h"
#include "rtl/Utf.h"

namespace sqlserver::testing {

namespace {

void AppendLittleEndian(std::string& out, std::uint64_t value, int size) {
  for (int i = 0; i < size; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

}  // namespace

NativeBulkWriter& NativeBulkWriter::Fixed(std::uint64_t bits, int size, bool nullable) {
  if (nullable) bytes_ += static_cast<char>(size);
  AppendLittleEndian(bytes_, bits, size);
  return *this;
}

NativeBulkWriter& NativeBulkWriter::TinyInt(std::uint8_t v, bool nullable) { return Fixed(v, 1, nullable); }
NativeBulkWriter& NativeBulkWriter::SmallInt(std::int16_t v, bool nullable) {
  return Fixed(static_cast<std::uint16_t>(v), 2, nullable);
}
NativeBulkWriter& NativeBulkWriter::Int(std::int32_t v, bool nullable) {
  return Fixed(static_cast<std::uint32_t>(v), 4, nullable);
}
NativeBulkWriter& NativeBulkWriter::BigInt(std::int64_t v, bool nullable) {
  return Fixed(static_cast<std::uint64_t>(v), 8, nullable);
}
NativeBulkWriter& NativeBulkWriter::Bit(bool v, bool nullable) { return Fixed(v ? 1 : 0, 1, nullable); }

NativeBulkWriter& NativeBulkWriter::Real(float v, bool nullable) {
  std::uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return Fixed(bits, 4, nullable);
}

NativeBulkWriter& NativeBulkWriter::Float(double v, bool nullable) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return Fixed(bits, 8, nullable);
}

NativeBulkWriter& NativeBulkWriter::DateTime(int year, int month, int day, int hour, int minute, int second,
                                             int millisecond, bool nullable) {
  DateTimeParts parts{year, month, day, hour, minute, second, static_cast<std::uint32_t>(millisecond) * 1000000u};
  std::int32_t days = 0;
  std::uint32_t ticks = 0;
  ToDaysAndTicks(parts, days, ticks);
  return Fixed(static_cast<std::uint32_t>(days) | (static_cast<std::uint64_t>(ticks) << 32), 8, nullable);
}

NativeBulkWriter& NativeBulkWriter::UniqueIdentifier(std::string_view text, bool nullable) {
  auto guid = ParseGuid(text);
  if (!guid) throw std::invalid_argument("not a GUID: " + std::string(text));
  if (nullable) bytes_ += static_cast<char>(16);
  AppendLittleEndian(bytes_, guid->Data1, 4);
  AppendLittleEndian(bytes_, guid->Data2, 2);
  AppendLittleEndian(bytes_, guid->Data3, 2);
  bytes_.append(reinterpret_cast<const char*>(guid->Data4), 8);
  return *this;
}

NativeBulkWriter& NativeBulkWriter::FixedNull() {
  bytes_ += static_cast<char>(0xFF);
  return *this;
}

NativeBulkWriter& NativeBulkWriter::Chars(std::string_view bytes) {
  AppendLittleEndian(bytes_, bytes.size(), 2);
  bytes_ += bytes;
  return *this;
}

NativeBulkWriter& NativeBulkWriter::WideChars(std::string_view utf8) {
  std::u16string wide = rtl::Utf8ToUtf16(utf8);
  AppendLittleEndian(bytes_, wide.size() * 2, 2);
  for (char16_t unit : wide) AppendLittleEndian(bytes_, unit, 2);
  return *this;
}

NativeBulkWriter& NativeBulkWriter::LongChars(std::string_view bytes) {
  AppendLittleEndian(bytes_, bytes.size(), 4);
  bytes_ += bytes;
  return *this;
}

NativeBulkWriter& NativeBulkWriter::VariableNull(int prefixLength) {
  bytes_.append(static_cast<std::size_t>(prefixLength), static_cast<char>(0xFF));
  return *this;
}

NativeBulkWriter& NativeBulkWriter::Raw(std::string_view bytes) {
  bytes_ += bytes;
  return *this;
}

void NativeBulkWriter::Save(const std::string& path) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes_.data(), static_cast<std::streamsize>(bytes_.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace sqlserver::testing
