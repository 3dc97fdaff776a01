// Shared utility routines: version information and comparison, the wait cursor, and small
// text routines for names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vorax {

struct TVersionInfo {
  std::string FileVersion;  // "%d.%d.%d.%d" of the four parts below
  std::uint16_t FileMajor = 0;
  std::uint16_t FileMinor = 0;
  std::uint16_t FileRelease = 0;
  std::uint16_t FileBuild = 0;
  std::string ProductVersion;  // "%d.%d.%d.%d" of the four parts below
  std::uint16_t ProductMajor = 0;
  std::uint16_t ProductMinor = 0;
  std::uint16_t ProductRelease = 0;
  std::uint16_t ProductBuild = 0;
};

// Fills every field from the fixed version record of the file (a Windows-form path). A file
// without a readable version resource gives zero parts and "0.0.0.0" texts.
void GetVersionInfo(std::string_view FileName, TVersionInfo& Info);

// 1 when A is the newer of two four-part dotted versions, 0 when equal, -1 when older. Parts
// compare as unsigned 16-bit numbers. A part that is not an integer (a missing part, or a fourth
// part that still holds a ".") raises rtl::EConvertError.
std::int16_t CompareVersions(std::string_view A, std::string_view B);

// Saves the screen cursor and shows the hourglass; calls nest.
void BeginWaitCursor();
// Brings back the cursor the matching BeginWaitCursor saved; the default cursor without one.
void EndWaitCursor();

// Name, "_", the current date in the short date format, "_" and the time as "hh:nn:ss.zzz".
std::string TimeStampedName(std::string_view Name);

// The text without its blanks (character 32); other white space stays.
std::string RemoveSpaces(std::string_view Text);

// The text after the last ".", with a to z upper-cased: "dbo.Partner.nev" gives "NEV".
std::string UpperLastSegment(std::string_view Text);

}  // namespace vorax
