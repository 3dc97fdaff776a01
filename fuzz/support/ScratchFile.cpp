/*
 * The drive tree and its F folder are set up on the first call and reused by later ones, which all
 * write to the same file.
 */
#include "ScratchFile.h"

#include <string_view>

#include "win/testing/TemporaryDrives.h"

namespace fuzz {

std::string WriteScratchFile(const std::uint8_t* data, std::size_t size) {
  static win::testing::TemporaryDrives drives;
  static const std::string folder = drives.AddDrive('F', win::DriveType::Fixed);
  win::testing::TemporaryDrives::WriteFile(folder + "/input",
                                           std::string_view(reinterpret_cast<const char*>(data), size));
  return "F:\\input";
}

}  // namespace fuzz
