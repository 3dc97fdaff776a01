// The field-descriptor file: field definitions that a dataset takes instead of the result
// description. The file is a sequence of little-endian int32 values and texts (an int32 L, then
// L bytes whose text ends at the first zero byte): the number N of directory entries, N entries
// of a section name and the absolute offset of that section, then the sections, each an int32
// FieldCount followed by FieldCount field records of 16 values.
//
// The file comes from outside the program, so every value that would lead the reading astray
// ends it with -70027 ("Sérült VORAX leírófájl"): a read that returns fewer bytes than asked, a
// text length outside 1..256, a section offset outside the file and a field size that no
// buffer can take (negative, or too large for its terminator).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "rtl/FileStream.h"
#include "uVORAXDatabase/TVORAXField.h"

namespace vorax {

// One field record, its values turned into what the field takes.
struct TFieldDescriptor {
  // Values 1 to 9: what CreateField takes, and the names and width it gets right after.
  std::string ColumnName;
  std::int16_t SQLType = 0;  // the low 16 bits of the stored value, as are ColumnIndex and DecimalDigits
  std::string FieldName;
  std::string DisplayLabel;
  std::int16_t ColumnIndex = 0;
  std::int32_t DisplayWidth = 0;
  std::int16_t DecimalDigits = 0;
  std::int16_t Nullable = 0;  // 0, or 1 for any other stored value
  std::int32_t Size = 0;
  // Values 10 to 16.
  std::optional<TVORAXAlignment> Alignment;  // empty for a stored value other than 0, 1, 2: the field keeps its own
  std::string DefaultExpression;
  std::string EditMask;
  std::string DisplayMask;
  bool Visible = false;
  std::int32_t Tag = 0;
  // TIMESTAMP records (SQLType 93) only: 0 date, 1 time, 2 date and time for any other value.
  std::optional<std::uint8_t> DateTimeKind;
};

// Reads one dataset's section of a field-descriptor file, record by record, so that the dataset
// can build each field between the record's column values and its display values.
class TFieldDescriptorFile {
 public:
  // Opens VORAXFile, a Windows-form path, for reading while others may read and write it;
  // rtl::EFOpenError when it cannot be opened. Component is the dataset's Name, which the
  // errors carry.
  TFieldDescriptorFile(const std::string& VORAXFile, std::string Component);

  // Reads the directory and moves to the section whose name equals IniKomponens after both are
  // upper-cased under the code page; the first such entry wins. When none matches, the section
  // is the one that follows the directory. Returns the section's FieldCount as stored, which
  // may be 0 or negative.
  std::int32_t OpenSection(const std::string& IniKomponens);

  // Values 1 to 9 of the next record into Record.
  void ReadColumnValues(TFieldDescriptor& Record);
  // Values 10 to 16 of the record whose column values Record holds.
  void ReadDisplayValues(TFieldDescriptor& Record);

 private:
  std::int32_t ReadInt32();
  std::string ReadText();
  void ReadExactly(void* Buffer, std::int64_t Count);
  // -70027 naming the file, at "TVORAXDataset.Damaged>1".
  [[noreturn]] void Damaged() const;

  std::string voraxFile_;
  std::string component_;
  rtl::TFileStream stream_;
};

}  // namespace vorax
