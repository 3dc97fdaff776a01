// Reading the field-descriptor file: the directory, the section of one dataset, its records.
#include "uVORAXDatabase/FieldDescriptorFile.h"

#include <array>
#include <limits>
#include <utility>

#include "rtl/Cp1250.h"
#include "uVORAXConsts.h"
#include "uVORAXDatabase/VORAXErrors.h"

namespace vorax {
namespace {

// The longest text a record may hold, its terminating zero byte counted.
constexpr std::int32_t MaxTextLength = 256;

constexpr std::int16_t Low16(std::int32_t value) { return static_cast<std::int16_t>(value & 0xFFFF); }

std::optional<TVORAXAlignment> AlignmentOf(std::int32_t value) {
  switch (value) {
    case 0: return faLeft;
    case 1: return faRight;
    case 2: return faCenter;
    default: return std::nullopt;
  }
}

std::uint8_t DateTimeKindOf(std::int32_t value) {
  return value == 0 || value == 1 ? static_cast<std::uint8_t>(value) : 2;
}

}  // namespace

TFieldDescriptorFile::TFieldDescriptorFile(const std::string& VORAXFile, std::string Component)
    : voraxFile_(VORAXFile),
      component_(std::move(Component)),
      stream_(VORAXFile, rtl::fmOpenRead | rtl::fmShareDenyNone) {}

std::int32_t TFieldDescriptorFile::OpenSection(const std::string& IniKomponens) {
  const std::string wanted = rtl::AnsiUpperCase(IniKomponens);
  const std::int32_t entries = ReadInt32();
  for (std::int32_t entry = 0; entry < entries; ++entry) {
    const std::string sectionName = ReadText();
    const std::int32_t offset = ReadInt32();
    if (rtl::AnsiUpperCase(sectionName) != wanted) continue;
    if (offset < 0 || offset > stream_.Size()) Damaged();
    stream_.SetPosition(offset);
    break;
  }
  return ReadInt32();
}

void TFieldDescriptorFile::ReadColumnValues(TFieldDescriptor& Record) {
  Record.ColumnName = ReadText();
  Record.SQLType = Low16(ReadInt32());
  Record.FieldName = ReadText();
  Record.DisplayLabel = ReadText();
  Record.ColumnIndex = Low16(ReadInt32());
  Record.DisplayWidth = ReadInt32();
  Record.DecimalDigits = Low16(ReadInt32());
  Record.Nullable = ReadInt32() == 0 ? 0 : 1;
  Record.Size = ReadInt32();
  // The size becomes the length of the field's buffers, which hold one byte more for a text.
  if (Record.Size < 0 || Record.Size == std::numeric_limits<std::int32_t>::max()) Damaged();
}

void TFieldDescriptorFile::ReadDisplayValues(TFieldDescriptor& Record) {
  Record.Alignment = AlignmentOf(ReadInt32());
  Record.DefaultExpression = ReadText();
  Record.EditMask = ReadText();
  Record.DisplayMask = ReadText();
  Record.Visible = ReadInt32() != 0;
  Record.Tag = ReadInt32();
  const std::int32_t dateTimeKind = ReadInt32();
  // A DATE record (9) carries the value too; only a TIMESTAMP field has a choice of kinds.
  if (Record.SQLType == 93) {
    Record.DateTimeKind = DateTimeKindOf(dateTimeKind);
  } else {
    Record.DateTimeKind.reset();
  }
}

std::int32_t TFieldDescriptorFile::ReadInt32() {
  std::array<unsigned char, 4> bytes{};
  ReadExactly(bytes.data(), bytes.size());
  const std::uint32_t value = static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
                              static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
  return static_cast<std::int32_t>(value);
}

std::string TFieldDescriptorFile::ReadText() {
  const std::int32_t length = ReadInt32();
  if (length < 1 || length > MaxTextLength) Damaged();
  std::string bytes(static_cast<std::size_t>(length), '\0');
  ReadExactly(bytes.data(), length);
  // The text ends at its zero byte; a text without one is taken whole.
  const std::size_t end = bytes.find('\0');
  if (end != std::string::npos) bytes.resize(end);
  return bytes;
}

void TFieldDescriptorFile::ReadExactly(void* Buffer, std::int64_t Count) {
  if (stream_.Read(Buffer, Count) != Count) Damaged();
}

void TFieldDescriptorFile::Damaged() const {
  RaiseVORAXErrorFmt(VORAX_ERR_DAMAGED_DESCRIPTOR_FILE, VORAXMessage(VORAX_ERR_DAMAGED_DESCRIPTOR_FILE), voraxFile_,
                     "TVORAXDataset.Damaged>1", component_);
}

}  // namespace vorax
