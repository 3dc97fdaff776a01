/*
 * Ties the demo's Windows-form paths to a root folder on the host and points the current process
 * at the demo's configuration. The static functions yield Windows-1250 text that needs no root,
 * and Host turns such text into a path below drive-C. Environment pairs the variables with their
 * values; Apply carries them out and then loads the Windows-layer settings.
 */
#include "DemoLayout.h"

#include <cstdlib>
#include <memory>

#include "rtl/Cp1250.h"
#include "win/Settings.h"

namespace vorax::setup::demo {

DemoLayout::DemoLayout(std::filesystem::path root) : root_(std::filesystem::absolute(std::move(root))) {}

std::string DemoLayout::PackageDir() { return rtl::W("C:\\Frissítés\\"); }
std::string DemoLayout::InstallDir() { return "C:\\Program Files\\Tarvik\\" + rtl::W(kRootDir) + "\\"; }
std::string DemoLayout::DesktopDir() { return rtl::W("C:\\Users\\demo\\Asztal\\"); }
std::string DemoLayout::ProgramsDir() { return rtl::W("C:\\Users\\demo\\Start menü\\Programok\\"); }
std::string DemoLayout::SystemDir() { return "C:\\Windows\\System32\\"; }
std::string DemoLayout::FailureLogFile() { return InstallDir() + "Setup_" + rtl::W(kAppTitle) + ".log"; }

std::filesystem::path DemoLayout::Host(std::string_view windowsPath) const {
  // The first three bytes are dropped unchecked, so the path must begin with its drive; a shorter
  // one makes substr throw. "C:\Windows\System32\" becomes "Windows/System32/" below drive-C.
  std::string relative = rtl::Cp1250ToUtf8(windowsPath.substr(3));  // after "C:\"
  for (char& c : relative) {
    if (c == '\\') c = '/';
  }
  return DriveC() / relative;
}

std::filesystem::path DemoLayout::SetupProgram() const { return Host(PackageDir() + "Setup"); }

std::vector<std::pair<std::string, std::string>> DemoLayout::Environment() const {
  return {
      {"ODBCSYSINI", OdbcFolder().string()},
      {"ODBCINI", OdbcIni().string()},
      {"VORAX_WIN_SETTINGS", WindowsSettings().string()},
      {"VORAX_SETUP_SETTINGS", SetupSettings().string()},
      {"VORAX_DRIVES", ""},
      {"VORAX_SYSTEM_DIR", ""},
      {"VORAX_REGISTRY", ""},
      {"VORAX_SETUP_SA_PASSWORD", ""},
  };
}

void DemoLayout::Apply() const {
  for (const auto& [name, value] : Environment()) {
    if (value.empty()) {
      unsetenv(name.c_str());
    } else {
      setenv(name.c_str(), value.c_str(), 1);
    }
  }
  // Must follow the loop, since the settings are found through the variables set there.
  win::InstallSettings(std::make_shared<const win::Settings>(win::LoadSettings()));
}

}  // namespace vorax::setup::demo
