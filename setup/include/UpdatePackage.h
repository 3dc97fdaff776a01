// The update package: the folder that holds Setup, "setup.ini" and the folders "Scripts\",
// "Data\" and "Files\", and the rules by which version folders and their scripts are taken.
// Every path is built on ExeDir, the program's own folder ending in "\".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rtl {
class TStrings;
}

namespace vorax::setup {

std::string SetupIniFile(std::string_view exeDir);
// The bulk data file of a data row; the database server opens it by this very path.
std::string DataFile(std::string_view exeDir, std::string_view key);
// A program file listed in [FILES].
std::string ProgramFile(std::string_view exeDir, std::string_view source);

// The version a "Scripts\" entry names: its name without the characters before the first
// decimal digit ("ver1.2.0.3" gives "1.2.0.3"); a name without digits gives the empty text.
std::string VersionOfFolder(std::string_view entryName);

// Clears versionDirs, then adds the entries of "Scripts\" as the file system lists them:
// folders and normal files, but no hidden or system entry, and neither "." nor "..".
// A package without "Scripts\" has no entries.
void ListVersionFolders(std::string_view exeDir, rtl::TStrings& versionDirs);

// Orders the entries oldest version first by an exchange sort with CompareVersions, so
// entries of equal version end where that procedure leaves them. A version that is not four
// dotted numbers raises rtl::EConvertError.
void SortVersionFolders(rtl::TStrings& versionDirs);

// Clears scripts, then adds the names of the version folder's "*.sql" entries of any
// attribute, in listing order.
void ListScripts(std::string_view exeDir, std::string_view versionDir, rtl::TStrings& scripts);

// The number that the decimal digits of a script's name form, other characters dropped
// ("2a10.sql" is 210). A name without digits, or a number beyond the signed 32-bit range,
// raises rtl::EConvertError.
std::int32_t ScriptNumber(std::string_view scriptName);

// Orders the scripts smallest number first by the same exchange sort. A single script is
// never compared, so its name needs no digits.
void SortScripts(rtl::TStrings& scripts);

}  // namespace vorax::setup
