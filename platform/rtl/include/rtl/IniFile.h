// TIniFile: an INI file read and written with the Windows profile rules.
//
// Reading: section and key names compare without case (the code-page tables) and without
// surrounding blanks (inside the brackets too); the first section and the first key of a name count; a value is
// trimmed, one pair of quotes ("..." or '...') enclosing it is removed, and at most 2047
// characters of it are returned. A section's key list holds at most 16384 bytes (each name
// with a terminating zero byte, and a final zero byte); the keys that do not fit are lost.
// A missing or unreadable file reads as an empty one.
// Writing: the file is created when missing; a key is replaced in place or added at the end
// of its section, a section at the end of the file; new lines end with CR LF.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rtl {

class TStrings;

class TIniFile {
 public:
  explicit TIniFile(std::string_view fileName) : fileName_(fileName) {}

  const std::string& FileName() const { return fileName_; }

  std::string ReadString(std::string_view section, std::string_view ident, std::string_view defaultValue) const;
  // The value as StrToInt reads it ("0x" taken as "$"), or the default when it does not convert.
  std::int32_t ReadInteger(std::string_view section, std::string_view ident, std::int32_t defaultValue) const;
  // Clears strings, then adds the key names of the section.
  void ReadSection(std::string_view section, TStrings& strings) const;
  // Clears strings, then sets name=value through its Values for every key name: an empty
  // value leaves the key out, and a key written twice counts once, with its first value.
  void ReadSectionValues(std::string_view section, TStrings& strings) const;
  // True when the section holds a key.
  bool SectionExists(std::string_view section) const;

  // Raises Exception "Unable to write to <file>" when the file cannot be written.
  void WriteString(std::string_view section, std::string_view ident, std::string_view value);

 private:
  std::string fileName_;
};

}  // namespace rtl
