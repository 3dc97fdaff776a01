#include "rtl/Files.h"

#include <stdio.h>  // renameat2
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "HostAttributes.h"
#include "rtl/Exceptions.h"
#include "rtl/PathResolver.h"

namespace rtl {
namespace fs = std::filesystem;

namespace detail {

int AttributesOf(const struct stat& st, std::string_view name) {
  int attributes = 0;
  if (S_ISDIR(st.st_mode)) {
    attributes |= faDirectory;
  } else if (!S_ISREG(st.st_mode)) {
    attributes |= faSysFile;
  }
  if (!name.empty() && name[0] == '.' && name != "." && name != "..") attributes |= faHidden;
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) attributes |= faReadOnly;
  return attributes;
}

int AttributesOfHostPath(const std::string& hostPath) {
  struct stat st {};
  if (::stat(hostPath.c_str(), &st) != 0) return -1;
  return AttributesOf(st, fs::path(hostPath).filename().string());
}

}  // namespace detail

namespace {

std::string Host(std::string_view windowsPath) { return CurrentPathResolver().ToHost(windowsPath); }

}  // namespace

bool FileExists(std::string_view fileName) {
  const int attributes = detail::AttributesOfHostPath(Host(fileName));
  return attributes >= 0 && (attributes & faDirectory) == 0;
}

bool DirectoryExists(std::string_view directory) {
  const int attributes = detail::AttributesOfHostPath(Host(directory));
  return attributes >= 0 && (attributes & faDirectory) != 0;
}

bool ForceDirectories(std::string_view directory) {
  if (directory.empty()) throw EInOutError("Unable to create directory");
  const fs::path host = Host(directory);
  std::error_code ignored;
  fs::create_directories(host, ignored);
  return fs::is_directory(host, ignored);
}

bool DeleteFile(std::string_view fileName) {
  const std::string host = Host(fileName);
  const int attributes = detail::AttributesOfHostPath(host);
  if (attributes < 0 || (attributes & (faDirectory | faReadOnly)) != 0) return false;
  return ::unlink(host.c_str()) == 0;
}

bool RenameFile(std::string_view oldName, std::string_view newName) {
  const std::string from = Host(oldName);
  const std::string to = Host(newName);
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL) return false;
  // A file system without the no-replace rename: test, then rename.
  struct stat st {};
  if (::lstat(to.c_str(), &st) == 0) return false;
  return ::rename(from.c_str(), to.c_str()) == 0;
}

int FileGetAttr(std::string_view fileName) { return detail::AttributesOfHostPath(Host(fileName)); }

int FileSetAttr(std::string_view fileName, int attributes) {
  const std::string host = Host(fileName);
  struct stat st {};
  if (::stat(host.c_str(), &st) != 0) return errno;
  mode_t mode = st.st_mode & 07777;
  if ((attributes & faReadOnly) != 0) {
    mode &= static_cast<mode_t>(~(S_IWUSR | S_IWGRP | S_IWOTH));
  } else if ((mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
    mode |= S_IWUSR;
  }
  return ::chmod(host.c_str(), mode) == 0 ? 0 : errno;
}

bool CopyFile(std::string_view existingFileName, std::string_view newFileName, bool failIfExists) {
  const std::string source = Host(existingFileName);
  const std::string target = Host(newFileName);
  const int sourceAttributes = detail::AttributesOfHostPath(source);
  if (sourceAttributes < 0 || (sourceAttributes & (faDirectory | faSysFile)) != 0) return false;
  const int targetAttributes = detail::AttributesOfHostPath(target);
  if (targetAttributes >= 0) {
    if (failIfExists || (targetAttributes & (faDirectory | faReadOnly)) != 0) return false;
  }
  std::error_code error;
  if (!fs::copy_file(source, target, fs::copy_options::overwrite_existing, error)) return false;
  fs::permissions(target, fs::status(source, error).permissions(), fs::perm_options::replace, error);
  fs::last_write_time(target, fs::last_write_time(source, error), error);
  return true;
}

}  // namespace rtl
