/*
 * Gives this layer its path conversion and whole-file reading. The two conversions go through the
 * run-time library's resolver, while ReadHostFile takes a path already in host form.
 */
#include "HostPaths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "rtl/PathResolver.h"
#include "win/Settings.h"

namespace win {

std::string HostPath(std::string_view windowsPath) {
  // Called for its effect: the first call installs the settings and with them the resolver used
  // next.
  CurrentSettings();
  return rtl::CurrentPathResolver().ToHost(windowsPath);
}

std::string WindowsPath(std::string_view hostPath) {
  CurrentSettings();
  return rtl::CurrentPathResolver().ToWindows(hostPath);
}

std::optional<std::vector<std::uint8_t>> ReadHostFile(const std::string& hostPath) {
  // An empty path is what the resolver gives for an unknown drive.
  if (hostPath.empty()) return std::nullopt;
  const int fd = open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<std::vector<std::uint8_t>> content;
  struct stat info {};
  // Only regular files: a folder or a device is no file to read whole.
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
    std::size_t got = 0;
    while (true) {
      // A full buffer must grow before reading, since a read of 0 bytes would look like the end. A
      // 10-byte file is read, the buffer grows to 4106, the next read gives 0 and the size returns
      // to 10.
      if (got == bytes.size()) bytes.resize(bytes.size() + 4096);  // the file may have grown
      const ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) break;
      if (n == 0) {
        bytes.resize(got);
        content = std::move(bytes);
        break;
      }
      got += static_cast<std::size_t>(n);
    }
  }
  close(fd);
  return content;
}

}  // namespace win
