/*
 * Looks for the administrator password in the environment first and in a private settings file
 * second, and returns it in Windows-1250. For the file, SettingsFile picks the path and
 * PasswordOfFile parses what ReadPrivateFile has loaded. Problems with the file leave through
 * Refuse as an exception that names the file, or the file and line number, without quoting the
 * line. A missing file is no problem: it reads as empty text and ends as an empty password.
 */
#include "AdminPassword.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "rtl/Cp1250.h"
#include "rtl/Environment.h"
#include "rtl/Exceptions.h"
#include "rtl/Profile.h"

namespace vorax::setup {

namespace {

std::string SettingsFile() {
  // An empty variable counts as unset here, so the search moves on to the next place.
  if (std::string file = rtl::GetEnvironmentVariable("VORAX_SETUP_SETTINGS"); !file.empty()) return file;
  if (std::string config = rtl::GetEnvironmentVariable("XDG_CONFIG_HOME"); !config.empty())
    return config + "/vorax/setup.conf";
  return rtl::GetEnvironmentVariable("HOME") + "/.config/vorax/setup.conf";
}

[[noreturn]] void Refuse(const std::string& file, const std::string& problem) {
  // Exception messages are Windows-1250, which main converts back to UTF-8 for the console, so the
  // path is converted before it is joined in.
  throw rtl::Exception(rtl::Utf8ToCp1250(file) + ": " + problem);
}

// The whole file, read from the descriptor whose permissions were checked, so that the file
// cannot be swapped between the check and the read. Empty when the file does not exist.
std::string ReadPrivateFile(const std::string& file) {
  const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // Only absence passes as "no settings"; a file that exists but cannot be opened must not look
    // like an unset password.
    if (errno == ENOENT) return {};
    Refuse(file, std::string("cannot be read: ") + std::strerror(errno));
  }
  // Closes the descriptor on every way out, including the exceptions Refuse throws below.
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
  const rtl::TProfile settings(ReadPrivateFile(file));
  std::string password;
  int lineNumber = 0;
  for (const rtl::TProfile::Line& line : settings.Lines()) {
    // Counted before the skip, so that comment lines still advance the number an error reports.
    ++lineNumber;
    if (line.kind == rtl::TProfile::Kind::Other || line.name.starts_with('#')) continue;
    if (line.kind != rtl::TProfile::Kind::Key || !line.value || rtl::LowerCase(line.name) != "sa_password") {
      Refuse(file + ":" + std::to_string(lineNumber), "expected sa_password = ...");
    }
    password = *line.value;
  }
  return password;
}

}  // namespace

std::string ConfiguredAdminPassword() {
  // Unlike the variables in SettingsFile, this one counts even when set to empty text: the
  // password is then empty and the settings file is not opened.
  if (const char* value = std::getenv("VORAX_SETUP_SA_PASSWORD")) return rtl::Utf8ToCp1250(value);
  return rtl::Utf8ToCp1250(PasswordOfFile(SettingsFile()));
}

}  // namespace vorax::setup
