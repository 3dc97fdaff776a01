// A package folder and the folders around it on drives mapped into a temporary tree.
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/Cp1250.h"
#include "rtl/PathResolver.h"
#include "rtl/Strings.h"
#include "win/testing/TemporaryDrives.h"

namespace vorax::setup::testing {

class PackageFolder {
 public:
  static constexpr std::string_view kExeDir = "C:\\Csomag\\";

  PackageFolder() : driveC_(drives_.AddDrive('C', win::DriveType::Fixed)) {}

  win::testing::TemporaryDrives& Drives() { return drives_; }

  // The host path of a Windows-form path on drive C, its names taken exactly as written
  // ("C:\a\b" is <drive C>/a/b).
  std::string HostPath(std::string_view windowsPath) const {
    std::string host = driveC_;
    for (char c : rtl::Cp1250ToUtf8(windowsPath.substr(2))) host += c == '\\' ? '/' : c;
    return host;
  }

  // Writes bytes to a file given in Windows form on drive C, creating its folders.
  std::string Write(std::string_view windowsPath, std::string_view content = {}) const {
    return win::testing::TemporaryDrives::WriteFile(HostPath(windowsPath), content);
  }
  // Writes a file of the package, given relative to the package folder.
  void WritePackageFile(std::string_view relativePath, std::string_view content = {}) const {
    Write(std::string(kExeDir) + std::string(relativePath), content);
  }

 private:
  win::testing::TemporaryDrives drives_;
  std::string driveC_;
};

// The bytes of a file given in Windows form, "<missing>" when it cannot be read.
inline std::string ReadFileBytes(std::string_view windowsPath) {
  std::ifstream file(rtl::CurrentPathResolver().ToHost(windowsPath), std::ios::binary);
  return file ? std::string(std::istreambuf_iterator<char>(file), {}) : "<missing>";
}

// The lines of a list, for comparing it as a whole.
inline std::vector<std::string> Lines(const rtl::TStrings& list) {
  std::vector<std::string> lines;
  for (int i = 0; i < list.Count(); ++i) lines.push_back(list.Strings(i));
  return lines;
}

}  // namespace vorax::setup::testing
