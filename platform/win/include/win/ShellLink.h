// Shell links (.lnk files) in the public shell link binary format, written so that Windows
// reads them and read back from any .lnk, one made by Windows included.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/Exceptions.h"
#include "win/DriveTable.h"

namespace win {

constexpr std::uint32_t SW_SHOWNORMAL = 1;
constexpr std::uint32_t SW_SHOWMAXIMIZED = 3;
constexpr std::uint32_t SW_SHOWMINNOACTIVE = 7;

// What the shell link object sets and reads: Windows-1250 texts, paths in Windows form.
struct ShellLinkData {
  std::string path;  // the target
  std::string arguments;
  std::string workingDirectory;
  std::uint32_t showCommand = SW_SHOWNORMAL;
  bool operator==(const ShellLinkData&) const = default;
};

// A .lnk that is damaged, or data that the format cannot hold.
class EShellLinkFormat : public rtl::Exception {
 public:
  using rtl::Exception::Exception;
};

// The header, the link info with the target as local base path (in the code page and in
// UTF-16) on a volume of the given type, the working folder and arguments when not empty, and
// the show command. Throws EShellLinkFormat for a text longer than the format holds.
std::vector<std::uint8_t> EncodeShellLink(const ShellLinkData& link, DriveType targetDriveType);

// Reads the target from the link info (local base path or network share, with the common
// path suffix) or, without one, from the item ID list; then the working folder and the
// arguments. A show command other than the three the format knows reads as SW_SHOWNORMAL.
// Throws EShellLinkFormat when the bytes are not a whole, well-formed shell link.
ShellLinkData DecodeShellLink(std::span<const std::uint8_t> bytes);

// Saves to a Windows-form file name, the target's drive type taken from the drive table;
// false when the file cannot be written (its folder is missing, say) or the data not encoded.
bool SaveShellLink(const ShellLinkData& link, std::string_view windowsFileName);

// Loads a Windows-form file name; none when it cannot be read or is damaged.
std::optional<ShellLinkData> LoadShellLink(std::string_view windowsFileName);

}  // namespace win
