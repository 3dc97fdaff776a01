#include "win/Settings.h"

#include <cstdlib>
#include <fstream>

#include "rtl/Cp1250.h"
#include "rtl/Exceptions.h"
#include "rtl/PathResolver.h"
#include "win/DriveResolver.h"
#include "XdgFolders.h"

namespace win {

namespace {

constexpr const char* kDefaultSystemFolder = "/usr/local/lib";

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

std::string SettingsFile() {
  std::string file = Environment("VORAX_WIN_SETTINGS");
  return file.empty() ? XdgConfigHome() + "/vorax/windows.conf" : file;
}

// The file holds "[drives]" lines "C = fixed, /host/folder" and "[folders]" lines
// "system = /host/folder" and "registry = /host/file"; "#" and ";" start comments.
void ReadSettingsFile(const std::string& file, Settings& settings) {
  std::ifstream in(file);
  if (!in) return;
  std::string section;
  std::string line;
  DriveTable drives;
  bool haveDrives = false;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    const std::string_view text = Trim(line);
    if (text.empty() || text.front() == '#' || text.front() == ';') continue;
    const auto where = [&] { return rtl::Utf8ToCp1250(file) + ":" + std::to_string(lineNumber) + ": "; };
    if (text.front() == '[') {
      if (text.back() != ']') throw rtl::Exception(where() + "unclosed section name");
      section = rtl::LowerCase(Trim(text.substr(1, text.size() - 2)));
      continue;
    }
    const auto equals = text.find('=');
    if (equals == std::string_view::npos) throw rtl::Exception(where() + "expected key = value");
    const std::string key = rtl::LowerCase(Trim(text.substr(0, equals)));
    const std::string_view value = Trim(text.substr(equals + 1));
    try {
      if (section == "drives" && key.size() == 1) {
        drives.AddEntry(key[0], value);
        haveDrives = true;
      } else if (section == "folders" && key == "system") {
        settings.systemFolder = value;
      } else if (section == "folders" && key == "registry") {
        settings.registryFile = value;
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

  if (const std::string drives = Environment("VORAX_DRIVES"); !drives.empty()) {
    settings.drives = DriveTable::Parse(drives);
  }
  if (const std::string system = Environment("VORAX_SYSTEM_DIR"); !system.empty()) {
    settings.systemFolder = system;
  }
  if (const std::string registry = Environment("VORAX_REGISTRY"); !registry.empty()) {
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
