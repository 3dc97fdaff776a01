// A package folder and the folders around it on drives mapped into a temporary tree.
#pragma once

#include <string>
#include <string_view>

#include "win/testing/TemporaryDrives.h"

namespace vorax::setup::testing {

class PackageFolder {
 public:
  static constexpr std::string_view kExeDir = "C:\\Csomag\\";

  PackageFolder() : driveC_(drives_.AddDrive('C', win::DriveType::Fixed)) {}

  win::testing::TemporaryDrives& Drives() { return drives_; }

  // The host path of a Windows-form path on drive C ("C:\a\b" is <drive C>/a/b).
  std::string HostPath(std::string_view windowsPath) const {
    std::string host = driveC_;
    for (char c : windowsPath.substr(2)) host += c == '\\' ? '/' : c;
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

}  // namespace vorax::setup::testing
