// The settings of the Windows stand-ins: the drive table, the system folder and the file of
// the registry store. platform/win/README.md documents the file, the environment and defaults.
#pragma once

#include <memory>
#include <string>

#include "win/DriveTable.h"

namespace win {

struct Settings {
  DriveTable drives;
  std::string systemFolder;  // host folder (UTF-8)
  std::string registryFile;  // host file (UTF-8) of the registry store
};

// Reads the settings file and the environment over the defaults.
// Throws rtl::Exception naming the setting that is wrong.
Settings LoadSettings();

// Makes settings the ones every call of this layer uses and installs their drive table as
// the path resolver of the run-time library. Returns the settings in force before (null
// when none were), so a test can put them back.
std::shared_ptr<const Settings> InstallSettings(std::shared_ptr<const Settings> settings);

// The settings in force; the first call without installed settings loads and installs them.
const Settings& CurrentSettings();

}  // namespace win
