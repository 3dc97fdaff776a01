/*
 * Knows the folder layout of the update package and puts its version folders and scripts into
 * running order. Listing and sorting are separate steps: the List functions clear the list and
 * fill it as the search yields names, so a caller that depends on the order must sort afterwards.
 * Paths are made by plain joining, so exeDir must end with a backslash.
 */
#include "UpdatePackage.h"

#include "TarvikUtil.h"
#include "rtl/Conversions.h"
#include "rtl/FileSearch.h"
#include "rtl/Strings.h"

namespace vorax::setup {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string ScriptsFolder(std::string_view exeDir) { return std::string(exeDir) + "Scripts\\"; }

// For each position and each later one, exchanges the two entries when the first belongs
// after the second. Deliberately not a stable sort: equal entries end where the exchanges
// leave them.
template <typename BelongsAfter>
void ExchangeSort(rtl::TStrings& list, BelongsAfter belongsAfter) {
  // For 3, 1, 2 the first pass exchanges 3 and 1, giving 1, 3, 2, and the second exchanges 3 and
  // 2. Entry i is read again for each comparison because an exchange may have replaced it.
  for (int i = 0; i < list.Count() - 1; ++i) {
    for (int j = i + 1; j < list.Count(); ++j) {
      if (belongsAfter(list.Strings(i), list.Strings(j))) list.Exchange(i, j);
    }
  }
}

// Appends the names FindFirst/FindNext give for the path, "." and ".." left out.
void AddFound(std::string_view path, int attributes, rtl::TStrings& names) {
  rtl::TSearchRec found;
  // A search that finds nothing skips the loop and leaves names as it was.
  for (int result = rtl::FindFirst(path, attributes, found); result == 0; result = rtl::FindNext(found)) {
    if (found.Name != "." && found.Name != "..") names.Add(found.Name);
  }
  rtl::FindClose(found);
}

}  // namespace

std::string SetupIniFile(std::string_view exeDir) { return std::string(exeDir) + "setup.ini"; }

std::string DataFile(std::string_view exeDir, std::string_view key) {
  return std::string(exeDir) + "Data\\" + std::string(key);
}

std::string ProgramFile(std::string_view exeDir, std::string_view source) {
  return std::string(exeDir) + "Files\\" + std::string(source);
}

// Drops everything before the first digit, so "v1.2" gives "1.2"; a name without digits gives
// empty text.
std::string VersionOfFolder(std::string_view entryName) {
  std::size_t first = 0;
  while (first < entryName.size() && !IsDigit(entryName[first])) ++first;
  return std::string(entryName.substr(first));
}

void ListVersionFolders(std::string_view exeDir, rtl::TStrings& versionDirs) {
  versionDirs.Clear();
  AddFound(ScriptsFolder(exeDir) + "*", rtl::faDirectory, versionDirs);
}

void SortVersionFolders(rtl::TStrings& versionDirs) {
  ExchangeSort(versionDirs, [](const std::string& a, const std::string& b) {
    // Folders compare by version, not by name, so differing prefixes have no influence on the
    // order.
    return CompareVersions(VersionOfFolder(a), VersionOfFolder(b)) == 1;
  });
}

void ListScripts(std::string_view exeDir, std::string_view versionDir, rtl::TStrings& scripts) {
  scripts.Clear();
  AddFound(ScriptsFolder(exeDir) + std::string(versionDir) + "\\*.sql", rtl::faAnyFile, scripts);
}

// Joins all digits of the name, wherever they stand: "02_part3.sql" gives "023", hence 23. A digit
// in the descriptive part therefore changes a script's place.
std::int32_t ScriptNumber(std::string_view scriptName) {
  std::string digits;
  for (char c : scriptName) {
    if (IsDigit(c)) digits += c;
  }
  return rtl::StrToInt(digits);
}

void SortScripts(rtl::TStrings& scripts) {
  // Comparing numbers puts "9.sql" before "10.sql", which text order would reverse.
  ExchangeSort(scripts, [](const std::string& a, const std::string& b) { return ScriptNumber(a) > ScriptNumber(b); });
}

}  // namespace vorax::setup
