#include "win/Settings.h"

#include "rtl/Cp1250.h"
#include "rtl/Environment.h"
#include "rtl/Exceptions.h"
#include "rtl/PathResolver.h"
#include "rtl/Profile.h"
#include "win/DriveResolver.h"
#include "HostPaths.h"
#include "XdgFolders.h"

namespace win {

namespace {

constexpr const char* kDefaultSystemFolder = "/usr/local/lib";

std::string SettingsFile() {
  std::string file = rtl::GetEnvironmentVariable("VORAX_WIN_SETTINGS");
  return file.empty() ? XdgConfigHome() + "/vorax/windows.conf" : file;
}

// The file holds "[drives]" lines "C = fixed, /host/folder" and "[folders]" lines
// "system = /host/folder" and "registry = /host/file"; "#" and ";" start comments.
void ReadSettingsFile(const std::string& file, Settings& settings) {
  const auto bytes = ReadHostFile(file);
  if (!bytes) return;
  const rtl::TProfile profile(std::string(bytes->begin(), bytes->end()));
  std::string section;
  DriveTable drives;
  bool haveDrives = false;
  int lineNumber = 0;
  for (const rtl::TProfile::Line& line : profile.Lines()) {
    ++lineNumber;
    if (line.kind == rtl::TProfile::Kind::Other || line.name.starts_with('#')) continue;
    const auto where = [&] { return rtl::Utf8ToCp1250(file) + ":" + std::to_string(lineNumber) + ": "; };
    if (line.kind == rtl::TProfile::Kind::Section) {
      section = rtl::LowerCase(line.name);
      continue;
    }
    if (line.name.starts_with('[')) throw rtl::Exception(where() + "unclosed section name");
    if (!line.value) throw rtl::Exception(where() + "expected key = value");
    const std::string key = rtl::LowerCase(line.name);
    try {
      if (section == "drives" && key.size() == 1) {
        drives.AddEntry(key[0], *line.value);
        haveDrives = true;
      } else if (section == "folders" && key == "system") {
        settings.systemFolder = *line.value;
      } else if (section == "folders" && key == "registry") {
        settings.registryFile = *line.value;
      } else {
        throw rtl::Exception("unknown setting '" + key + "' in section [" + section + "]");
      }
    } catch (const rtl::Exception& e) {
      throw rtl::Exception(where() + e.Message());
    }
  }
  if (haveDrives) settings.drives = std::move(drives);
}

std::shared_ptr<const Settings>& Installed() {
  static std::shared_ptr<const Settings> settings;
  return settings;
}

}  // namespace

Settings LoadSettings() {
  Settings settings;
  settings.drives.Add('C', DriveType::Fixed, "/");
  settings.systemFolder = kDefaultSystemFolder;
  settings.registryFile = XdgConfigHome() + "/vorax/registry.reg";

  ReadSettingsFile(SettingsFile(), settings);

  if (const std::string drives = rtl::GetEnvironmentVariable("VORAX_DRIVES"); !drives.empty()) {
    settings.drives = DriveTable::Parse(drives);
  }
  if (const std::string system = rtl::GetEnvironmentVariable("VORAX_SYSTEM_DIR"); !system.empty()) {
    settings.systemFolder = system;
  }
  if (const std::string registry = rtl::GetEnvironmentVariable("VORAX_REGISTRY"); !registry.empty()) {
    settings.registryFile = registry;
  }
  return settings;
}

std::shared_ptr<const Settings> InstallSettings(std::shared_ptr<const Settings> settings) {
  rtl::SetPathResolver(settings ? std::make_shared<DriveResolver>(settings->drives) : nullptr);
  auto previous = std::move(Installed());
  Installed() = std::move(settings);
  return previous;
}

const Settings& CurrentSettings() {
  if (!Installed()) InstallSettings(std::make_shared<const Settings>(LoadSettings()));
  return *Installed();
}

}  // namespace win
