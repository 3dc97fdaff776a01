// The current user's shell folders on drive C of a package folder's temporary tree, through
// a registry file of the test's own.
#pragma once

#include <stdexcept>
#include <string>

#include "PackageFolder.h"
#include "win/ShellLink.h"

namespace vorax::setup::testing {

inline constexpr const char* kDesktop = "C:\\Users\\anna\\Asztal\\";
inline constexpr const char* kPrograms = "C:\\Users\\anna\\Start Menu\\Programs\\";

// Points the shell folders of the current user at kDesktop, kPrograms and the folders beside
// them, through the registry file of the package folder's settings.
inline void WriteShellFolderRegistry(PackageFolder& folder) {
  win::testing::TemporaryDrives::WriteFile(
      folder.Drives().Current().registryFile,
      "Windows Registry Editor Version 5.00\n"
      "\n"
      "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders]\n"
      "\"Desktop\"=\"C:\\\\Users\\\\anna\\\\Asztal\"\n"
      "\"Start Menu\"=\"C:\\\\Users\\\\anna\\\\Start Menu\\\\\"\n"
      "\"Programs\"=\"C:\\\\Users\\\\anna\\\\Start Menu\\\\Programs\"\n"
      "\"Startup\"=\"C:\\\\Users\\\\anna\\\\Start Menu\\\\Programs\\\\Startup\"\n"
      "\"Personal\"=dword:00000001\n");
}

class ShellFolders : public PackageFolder {
 public:
  ShellFolders() { WriteShellFolderRegistry(*this); }

  // A shortcut file to target, written directly in the link format.
  void WriteLink(const std::string& linkFile, const std::string& target) const {
    Write(linkFile);  // creates the folders
    win::ShellLinkData link;
    link.path = target;
    if (!win::SaveShellLink(link, linkFile)) throw std::runtime_error("cannot write " + linkFile);
  }
};

}  // namespace vorax::setup::testing
