// Field-descriptor files for tests: the byte image of a whole file from its sections and
// records, and the single values for images that a test takes apart or damages on purpose.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vorax::testing {

// One field record as the file stores it: every value raw, so tests can store the values that
// the reader maps (Alignment 7, Nullable -1, a SQLType with high bits set).
struct DescriptorRecord {
  std::string ColumnName{};
  std::int32_t SQLType = 12;
  std::string FieldName{};
  std::string DisplayLabel{};
  std::int32_t ColumnIndex = 0;
  std::int32_t DisplayWidth = 10;
  std::int32_t DecimalDigits = 0;
  std::int32_t Nullable = 1;
  std::int32_t Size = 10;
  std::int32_t Alignment = 0;
  std::string DefaultExpression{};
  std::string EditMask{};
  std::string DisplayMask{};
  std::int32_t Visible = 1;
  std::int32_t Tag = 0;
  std::int32_t DateTimeKind = 0;
};

// A section and whether the directory names it. Unnamed sections serve datasets whose name the
// directory does not hold, when they come first.
struct DescriptorSection {
  std::string Name{};
  std::vector<DescriptorRecord> Records{};
  bool Listed = true;
};

// Appends values in the file's encoding.
class DescriptorBytes {
 public:
  DescriptorBytes& Int32(std::int32_t Value);
  // The text with its terminating zero byte, the length counting it.
  DescriptorBytes& Text(std::string_view Value);
  // A length and the bytes that follow it, as given.
  DescriptorBytes& RawText(std::int32_t Length, std::string_view Bytes);
  DescriptorBytes& Record(const DescriptorRecord& Value);
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// The whole file: N, the directory of the listed sections with their offsets, then every
// section in the given order, each its FieldCount (the number of its records) and its records.
std::string DescriptorFile(const std::vector<DescriptorSection>& Sections);

// Writes Bytes to Host, a host path.
void WriteDescriptorFile(const std::filesystem::path& Host, const std::string& Bytes);

}  // namespace vorax::testing
