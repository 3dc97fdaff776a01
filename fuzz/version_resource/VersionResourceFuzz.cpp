// A PE image as start-up reads the installed main program's version.
#include <cstdint>
#include <span>

#include "win/VersionResource.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  win::ParseFixedVersionInfo(std::span<const std::uint8_t>(data, size));
  return 0;
}
