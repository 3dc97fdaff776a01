#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "HostPaths.h"
#include "win/Drives.h"
#include "win/ShellLink.h"

namespace win {

namespace {

DriveType TargetDriveType(const std::string& path) {
  if (path.size() < 3 || path[1] != ':' || path[2] != '\\') return DriveType::Unknown;
  const DriveType type = GetDriveType(path.substr(0, 3));
  return type == DriveType::NoRootDir ? DriveType::Unknown : type;
}

bool WriteAll(int fd, const std::vector<std::uint8_t>& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    written += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

bool SaveShellLink(const ShellLinkData& link, std::string_view windowsFileName) {
  std::vector<std::uint8_t> bytes;
  try {
    bytes = EncodeShellLink(link, TargetDriveType(link.path));
  } catch (const EShellLinkFormat&) {
    return false;
  }
  const std::string host = HostPath(windowsFileName);
  if (host.empty()) return false;
  const int fd = open(host.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool written = WriteAll(fd, bytes);
  return close(fd) == 0 && written;
}

std::optional<ShellLinkData> LoadShellLink(std::string_view windowsFileName) {
  const auto bytes = ReadHostFile(HostPath(windowsFileName));
  if (!bytes) return std::nullopt;
  try {
    return DecodeShellLink(*bytes);
  } catch (const EShellLinkFormat&) {
    return std::nullopt;
  }
}

}  // namespace win
