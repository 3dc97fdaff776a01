// A .lnk file as the shortcut search reads the shortcuts it finds on the desktop.
#include <cstdint>
#include <span>

#include "win/ShellLink.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    win::DecodeShellLink(std::span<const std::uint8_t>(data, size));
  } catch (const win::EShellLinkFormat&) {
    // A damaged shortcut; the search passes over it.
  }
  return 0;
}
