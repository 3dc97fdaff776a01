/*
 * Keeps the drives, each a letter with a type and a host folder, and finds them by letter or by
 * host path. Parse splits a text of entries and hands each to AddEntry, which separates type and
 * folder and calls Add. Add does the checking and normalizing, so drives from text and drives
 * added directly obey the same rules. It also keeps the list sorted by letter with one drive for
 * each, which its own binary search relies on.
 */
#include "win/DriveTable.h"

#include <algorithm>
#include <filesystem>

#include "rtl/Cp1250.h"
#include "rtl/Exceptions.h"
#include "rtl/StringUtils.h"

namespace win {

namespace fs = std::filesystem;

namespace {

// Symbolic links in the root are resolved so that host paths the kernel reports
// (such as /proc/self/exe) are found under it.
std::string NormalRoot(std::string_view hostRoot) {
  // weakly_canonical also accepts a folder that does not exist yet, resolving just the part that
  // does. If it fails, the path is tidied as text alone.
  std::error_code error;
  fs::path root = fs::weakly_canonical(fs::path(hostRoot), error);
  if (error) root = fs::path(hostRoot).lexically_normal();
  // Trailing slashes go, except for "/" itself, because IsUnder expects a separator right after
  // the root.
  std::string text = root.string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

bool IsUnder(std::string_view path, std::string_view root) {
  // The general test below would look for a second slash after "/" and so refuse "/etc".
  if (root == "/") return !path.empty() && path.front() == '/';
  if (path.substr(0, root.size()) != root) return false;
  // The match must end at a component border: "/mnt/c/x" is under "/mnt/c", but "/mnt/cd" is not.
  return path.size() == root.size() || path[root.size()] == '/';
}

}  // namespace

std::optional<DriveType> DriveTypeFromName(std::string_view name) {
  static constexpr struct {
    const char* name;
    DriveType type;
  } kNames[] = {{"fixed", DriveType::Fixed},
                {"remote", DriveType::Remote},
                {"removable", DriveType::Removable},
                {"optical", DriveType::Optical},
                {"ramdisk", DriveType::RamDisk}};
  // Unknown and NoRootDir have no name here, so a text entry cannot ask for them.
  for (const auto& entry : kNames) {
    if (rtl::SameText(name, entry.name)) return entry.type;
  }
  return std::nullopt;
}

// All checks come before the list is touched, so a rejected drive leaves the table as it was.
// Adding a letter again replaces its drive.
void DriveTable::Add(char letter, DriveType type, std::string_view hostRoot) {
  const char upper = rtl::UpperCase(std::string_view(&letter, 1))[0];
  if (upper < 'A' || upper > 'Z') {
    throw rtl::Exception("Invalid drive letter '" + std::string(1, letter) + "'");
  }
  if (type == DriveType::Unknown || type == DriveType::NoRootDir) {
    throw rtl::Exception(std::string("Drive ") + upper + ": has no drive type");
  }
  if (hostRoot.empty() || hostRoot.front() != '/') {
    throw rtl::Exception(std::string("Drive ") + upper + ": needs an absolute host folder, not '" +
                         rtl::Utf8ToCp1250(hostRoot) + "'");
  }
  Drive drive{upper, type, NormalRoot(hostRoot)};
  auto at =
      std::lower_bound(drives_.begin(), drives_.end(), upper, [](const Drive& d, char l) { return d.letter < l; });
  if (at != drives_.end() && at->letter == upper) {
    *at = std::move(drive);
  } else {
    drives_.insert(at, std::move(drive));
  }
}

const Drive* DriveTable::Find(char letter) const {
  const char upper = rtl::UpperCase(std::string_view(&letter, 1))[0];
  for (const auto& drive : drives_) {
    if (drive.letter == upper) return &drive;
  }
  return nullptr;
}

// Roots may be nested, and the longest one wins: with C at "/" and D at "/mnt/d", "/mnt/d/x"
// belongs to D. Null when no root contains the path.
const Drive* DriveTable::FindByHostPath(std::string_view absoluteHostPath) const {
  const Drive* best = nullptr;
  for (const auto& drive : drives_) {
    if (IsUnder(absoluteHostPath, drive.hostRoot) &&
        (best == nullptr || drive.hostRoot.size() > best->hostRoot.size())) {
      best = &drive;
    }
  }
  return best;
}

void DriveTable::AddEntry(char letter, std::string_view value) {
  // The first comma alone divides the value, so a folder name may contain further commas.
  const auto comma = value.find(',');
  const std::string_view typeName = rtl::TrimView(value.substr(0, comma));
  const auto type = DriveTypeFromName(typeName);
  if (!type) {
    throw rtl::Exception("Unknown drive type '" + std::string(typeName) + "' for drive " + std::string(1, letter) +
                         ":");
  }
  // Without a comma the root stays empty, and Add rejects it as not absolute.
  const std::string_view root =
      comma == std::string_view::npos ? std::string_view() : rtl::TrimView(value.substr(comma + 1));
  Add(letter, *type, root);
}

// Reads entries such as "C=fixed,/mnt/c; D=optical,/media/cd". Blank entries are skipped, an empty
// text gives an empty table, and a repeated letter keeps its last entry.
DriveTable DriveTable::Parse(std::string_view entries) {
  DriveTable table;
  while (!entries.empty()) {
    const auto semicolon = entries.find(';');
    const std::string_view entry = rtl::TrimView(entries.substr(0, semicolon));
    entries = semicolon == std::string_view::npos ? std::string_view() : entries.substr(semicolon + 1);
    if (entry.empty()) continue;
    const auto equals = entry.find('=');
    const std::string_view letter = rtl::TrimView(entry.substr(0, equals));
    if (equals == std::string_view::npos || letter.size() != 1) {
      throw rtl::Exception("Invalid drive entry '" + std::string(entry) + "'; expected L=type,/folder");
    }
    table.AddEntry(letter[0], entry.substr(equals + 1));
  }
  return table;
}

}  // namespace win
