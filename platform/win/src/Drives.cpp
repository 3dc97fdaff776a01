/*
 * Answers the Windows calls about drives, the system folder and the program's own file name from
 * the settings in force. Host paths pass through WindowsPath before they are returned. The calls
 * that fill a caller's buffer share CopyOut, and with it one rule for the result.
 */
#include "win/Drives.h"

#include <cstring>
#include <filesystem>
#include <system_error>

#include "HostPaths.h"
#include "win/Settings.h"

namespace win {

namespace {

// Copies text and a zero byte when they fit; Windows' convention for the result.
std::uint32_t CopyOut(const std::string& text, char* buffer, std::uint32_t size) {
  // A text of 8 bytes needs a size of 9: it then returns 8, otherwise 9 with the buffer untouched.
  if (buffer == nullptr || text.size() + 1 > size) return static_cast<std::uint32_t>(text.size() + 1);
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return static_cast<std::uint32_t>(text.size());
}

}  // namespace

std::uint32_t GetLogicalDriveStrings(std::uint32_t bufferLength, char* buffer) {
  std::string list;
  for (const auto& drive : CurrentSettings().drives.Drives()) {
    list += drive.letter;
    // The zero is appended as a character because a literal would end at it. Each drive takes 4
    // bytes, so two drives make a list of 8.
    list += std::string(":\\") + '\0';
  }
  // The list's own last zero byte is the one CopyOut adds.
  return CopyOut(list, buffer, bufferLength);
}

DriveType GetDriveType(std::string_view rootPath) {
  // "C:" and "C:\" count as roots; "C:\Temp" does not.
  const bool isRoot = (rootPath.size() == 2 || (rootPath.size() == 3 && rootPath[2] == '\\')) && rootPath[1] == ':';
  if (!isRoot) return DriveType::NoRootDir;
  const Drive* drive = CurrentSettings().drives.Find(rootPath[0]);
  return drive == nullptr ? DriveType::NoRootDir : drive->type;
}

std::uint32_t GetSystemDirectory(char* buffer, std::uint32_t size) {
  std::string folder = WindowsPath(CurrentSettings().systemFolder);
  // The length test spares a drive root such as "C:\", which needs its backslash.
  if (folder.size() > 3 && folder.back() == '\\') folder.pop_back();
  return CopyOut(folder, buffer, size);
}

std::string ModuleFileName() {
  std::error_code error;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : WindowsPath(exe.string());
}

}  // namespace win
