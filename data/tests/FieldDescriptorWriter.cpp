/*
 * Encodes descriptor records into the byte image that the reader's tests work on. Numbers and
 * texts are appended one after another without marks or padding, so position alone gives a value
 * its meaning. DescriptorFile encodes the sections first, because the directory in front of them
 * needs their sizes for its offsets.
 */
#include "FieldDescriptorWriter.h"

#include <fstream>
#include <stdexcept>

namespace vorax::testing {

DescriptorBytes& DescriptorBytes::Int32(std::int32_t Value) {
  const auto bits = static_cast<std::uint32_t>(Value);
  // Lowest byte first, whatever the host's own order: 0x00010005 becomes 05 00 01 00.
  for (int shift = 0; shift < 32; shift += 8) bytes_.push_back(static_cast<char>((bits >> shift) & 0xFF));
  return *this;
}

DescriptorBytes& DescriptorBytes::Text(std::string_view Value) {
  Int32(static_cast<std::int32_t>(Value.size() + 1));
  bytes_.append(Value);
  bytes_.push_back('\0');
  return *this;
}

DescriptorBytes& DescriptorBytes::RawText(std::int32_t Length, std::string_view Bytes) {
  // Length is not compared with Bytes, so a test can store a text without its zero byte.
  Int32(Length);
  bytes_.append(Bytes);
  return *this;
}

DescriptorBytes& DescriptorBytes::Record(const DescriptorRecord& Value) {
  // This order is the file format. A value moved here shifts all that follows it for the reader.
  return Text(Value.ColumnName)
      .Int32(Value.SQLType)
      .Text(Value.FieldName)
      .Text(Value.DisplayLabel)
      .Int32(Value.ColumnIndex)
      .Int32(Value.DisplayWidth)
      .Int32(Value.DecimalDigits)
      .Int32(Value.Nullable)
      .Int32(Value.Size)
      .Int32(Value.Alignment)
      .Text(Value.DefaultExpression)
      .Text(Value.EditMask)
      .Text(Value.DisplayMask)
      .Int32(Value.Visible)
      .Int32(Value.Tag)
      .Int32(Value.DateTimeKind);
}

std::string DescriptorFile(const std::vector<DescriptorSection>& Sections) {
  std::vector<std::string> bodies;
  std::int32_t listed = 0;
  std::size_t directorySize = 4;
  for (const DescriptorSection& section : Sections) {
    DescriptorBytes body;
    body.Int32(static_cast<std::int32_t>(section.Records.size()));
    for (const DescriptorRecord& record : section.Records) body.Record(record);
    bodies.push_back(body.Bytes());
    // The body is already stored, so an unlisted section is still written and only its directory
    // entry is left out.
    if (!section.Listed) continue;
    ++listed;
    directorySize += 4 + section.Name.size() + 1 + 4;
  }
  DescriptorBytes file;
  file.Int32(listed);
  std::size_t offset = directorySize;
  for (std::size_t i = 0; i < Sections.size(); ++i) {
    if (Sections[i].Listed) file.Text(Sections[i].Name).Int32(static_cast<std::int32_t>(offset));
    // Unlisted sections count as well. In a file with bodies of 75 and 147 bytes behind a
    // directory of 34, the offsets are 34 and 109.
    offset += bodies[i].size();
  }
  std::string bytes = file.Bytes();
  for (const std::string& body : bodies) bytes += body;
  return bytes;
}

void WriteDescriptorFile(const std::filesystem::path& Host, const std::string& Bytes) {
  // Binary mode keeps a 0x0A byte inside a number from being expanded on Windows.
  std::ofstream out(Host, std::ios::binary | std::ios::trunc);
  out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + Host.string());
}

}  // namespace vorax::testing
