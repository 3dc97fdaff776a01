// The drive table: which drive letters exist, the host folder each stands for, and its type.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win {

// The values Windows gives for drive types.
enum class DriveType : std::uint32_t {
  Unknown = 0,
  NoRootDir = 1,  // no such drive
  Removable = 2,
  Fixed = 3,
  Remote = 4,
  Optical = 5,
  RamDisk = 6,
};

struct Drive {
  char letter;  // 'A' to 'Z'
  DriveType type;
  std::string hostRoot;  // absolute host folder (UTF-8), no trailing '/' except for "/" itself
};

class DriveTable {
 public:
  DriveTable() = default;
  // Adds or replaces a drive. The letter may be lower case; the host root must be absolute.
  // Throws rtl::Exception for a letter outside A-Z, a relative root or a type that is not a drive.
  void Add(char letter, DriveType type, std::string_view hostRoot);

  // The drives in letter order, as Windows lists them.
  const std::vector<Drive>& Drives() const { return drives_; }
  // The drive of a letter (either case), or none.
  const Drive* Find(char letter) const;
  // The drive whose host root holds the host path, the deepest root winning; none if no root does.
  const Drive* FindByHostPath(std::string_view absoluteHostPath) const;

  // Parses "C=fixed,/;D=remote,/mnt/share" (the form of the environment override).
  static DriveTable Parse(std::string_view entries);
  // Parses one "fixed,/path" value for a letter and adds it.
  void AddEntry(char letter, std::string_view value);

 private:
  std::vector<Drive> drives_;
};

// "fixed", "remote", "removable", "optical", "ramdisk" (any case).
std::optional<DriveType> DriveTypeFromName(std::string_view name);

}  // namespace win
