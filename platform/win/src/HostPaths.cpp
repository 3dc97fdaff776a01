#include "HostPaths.h"

#include <fstream>
#include <iterator>

#include "rtl/PathResolver.h"
#include "win/Settings.h"

namespace win {

std::string HostPath(std::string_view windowsPath) {
  CurrentSettings();
  return rtl::CurrentPathResolver().ToHost(windowsPath);
}

std::string WindowsPath(std::string_view hostPath) {
  CurrentSettings();
  return rtl::CurrentPathResolver().ToWindows(hostPath);
}

std::optional<std::vector<std::uint8_t>> ReadHostFile(const std::string& hostPath) {
  if (hostPath.empty()) return std::nullopt;
  std::ifstream in(hostPath, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

}  // namespace win
