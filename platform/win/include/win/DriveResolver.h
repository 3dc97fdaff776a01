// The path resolver over a drive table: Windows-form paths to host paths and back.
#pragma once

#include <string>
#include <string_view>

#include "rtl/PathResolver.h"
#include "win/DriveTable.h"

namespace win {

// ToHost: "C:\a\b\" becomes the host root of C plus "a/b/". Empty components (a doubled "\")
// and "." are dropped, ".." goes up but never above the drive root, a trailing "\" stays.
// A component that does not exist under its exact name takes the name of the entry that
// matches it without case (code-page 1250 case rules); when none does, it stays as written.
// "C:x" counts as "C:\x" (there is no current folder per drive). A letter the table does not
// hold gives the empty text, which names no file. A path without a drive has its separators
// turned, relative to the working folder when it is relative.
//
// ToWindows: the deepest drive root holding the (absolute) host path gives the letter; a path
// that no drive holds keeps its own folders with "\" separators and no letter.
class DriveResolver final : public rtl::PathResolver {
 public:
  explicit DriveResolver(DriveTable table) : table_(std::move(table)) {}

  std::string ToHost(std::string_view windowsPath) const override;
  std::string ToWindows(std::string_view hostPath) const override;

  const DriveTable& Table() const { return table_; }

 private:
  DriveTable table_;
};

}  // namespace win
