#include "AdminPassword.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "rtl/Cp1250.h"
#include "rtl/Exceptions.h"

namespace vorax::setup {

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

std::string SettingsFile() {
  if (std::string file = Environment("VORAX_SETUP_SETTINGS"); !file.empty()) return file;
  if (std::string config = Environment("XDG_CONFIG_HOME"); !config.empty()) return config + "/vorax/setup.conf";
  return Environment("HOME") + "/.config/vorax/setup.conf";
}

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

[[noreturn]] void Refuse(const std::string& file, const std::string& problem) {
  throw rtl::Exception(rtl::Utf8ToCp1250(file) + ": " + problem);
}

// The whole file, read from the descriptor whose permissions were checked, so that the file
// cannot be swapped between the check and the read. Empty when the file does not exist.
std::string ReadPrivateFile(const std::string& file) {
  const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return {};
    Refuse(file, std::string("cannot be read: ") + std::strerror(errno));
  }
  struct Closer {
    int fd;
    ~Closer() { close(fd); }
  } closer{fd};
  struct stat status {};
  if (fstat(fd, &status) != 0) Refuse(file, std::string("cannot be read: ") + std::strerror(errno));
  if ((status.st_mode & (S_IRGRP | S_IROTH)) != 0) {
    Refuse(file, "holds a password but others may read it; allow only its owner (chmod 600)");
  }
  std::string content;
  char buffer[4096];
  for (;;) {
    const ssize_t count = read(fd, buffer, sizeof buffer);
    if (count < 0) Refuse(file, std::string("cannot be read: ") + std::strerror(errno));
    if (count == 0) return content;
    content.append(buffer, static_cast<std::size_t>(count));
  }
}

// "sa_password = <text>" lines; "#" and ";" start comments; the last line given counts.
std::string PasswordOfFile(const std::string& file) {
  const std::string content = ReadPrivateFile(file);
  std::string password;
  std::string_view rest = content;
  for (int lineNumber = 1; !rest.empty(); ++lineNumber) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = Trim(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (line.empty() || line.front() == '#' || line.front() == ';') continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || rtl::LowerCase(Trim(line.substr(0, equals))) != "sa_password") {
      Refuse(file + ":" + std::to_string(lineNumber), "expected sa_password = ...");
    }
    password = Trim(line.substr(equals + 1));
  }
  return password;
}

}  // namespace

std::string ConfiguredAdminPassword() {
  if (const char* value = std::getenv("VORAX_SETUP_SA_PASSWORD")) return rtl::Utf8ToCp1250(value);
  return rtl::Utf8ToCp1250(PasswordOfFile(SettingsFile()));
}

}  // namespace vorax::setup
