// Drive tables over a fresh temporary folder, installed for the life of the object.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "win/DriveTable.h"
#include "win/Settings.h"

namespace win::testing {

// Makes a new folder under $VORAX_TEST_WORKDIR (or the system's temporary folder) and
// installs settings over it: no drives yet, the system folder "system" and the registry file
// "registry.reg" inside it. The destructor puts back the settings in force before and
// removes the folder.
class TemporaryDrives {
 public:
  TemporaryDrives();
  ~TemporaryDrives();
  TemporaryDrives(const TemporaryDrives&) = delete;
  TemporaryDrives& operator=(const TemporaryDrives&) = delete;

  // Maps the letter to a new sub-folder "drive-<letter>" and returns that host folder.
  std::string AddDrive(char letter, DriveType type);
  // Maps the letter to an existing host folder.
  void MapDrive(char letter, DriveType type, const std::string& hostRoot);

  // The host folder that holds everything of this object.
  const std::string& Root() const { return root_; }
  const Settings& Current() const { return settings_; }
  // Changes the settings and installs them again.
  void SetSystemFolder(const std::string& hostFolder);
  void SetRegistryFile(const std::string& hostFile);

  // Writes text to a host file, creating its folders; returns the path.
  static std::string WriteFile(const std::string& hostPath, std::string_view content);

 private:
  void Install();

  std::string root_;
  Settings settings_;
  std::shared_ptr<const Settings> previous_;
};

}  // namespace win::testing
