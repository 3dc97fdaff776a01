/*
 * Resolves the user's home, configuration and data folders from the environment, and the named
 * user folders from a file in the configuration folder. Each lookup falls back to a path under the
 * home folder, so callers get a path even when nothing is configured.
 */
#include "XdgFolders.h"

#include <string_view>

#include "HostPaths.h"
#include "rtl/Environment.h"
#include "rtl/Profile.h"

namespace win {

std::string HomeFolder() {
  const std::string home = rtl::GetEnvironmentVariable("HOME");
  return home.empty() ? "/" : home;
}

std::string XdgConfigHome() {
  const std::string config = rtl::GetEnvironmentVariable("XDG_CONFIG_HOME");
  return config.empty() ? HomeFolder() + "/.config" : config;
}

std::string XdgDataHome() {
  const std::string data = rtl::GetEnvironmentVariable("XDG_DATA_HOME");
  return data.empty() ? HomeFolder() + "/.local/share" : data;
}

// user-dirs.dirs holds shell assignments such as XDG_DESKTOP_DIR="$HOME/Desktop"; only
// "$HOME/..." and absolute values are valid there.
std::string XdgUserDir(const std::string& name, const std::string& fallback) {
  const auto bytes = ReadHostFile(XdgConfigHome() + "/user-dirs.dirs");
  if (!bytes) return HomeFolder() + "/" + fallback;
  const rtl::TProfile assignments(std::string(bytes->begin(), bytes->end()));
  const std::string key = "XDG_" + name + "_DIR";
  for (const rtl::TProfile::Line& line : assignments.Lines()) {
    // A matching line with an unusable value does not end the search; a later assignment of the
    // same key may still serve.
    if (line.kind != rtl::TProfile::Kind::Key || line.name != key || !line.value) continue;
    std::string_view value = *line.value;
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
      value = value.substr(1, value.size() - 2);
    }
    // For "$HOME/Asztal" the quotes are already gone, and cutting five characters leaves "/Asztal"
    // to append to the home folder.
    if (value.substr(0, 5) == "$HOME") return HomeFolder() + std::string(value.substr(5));
    if (!value.empty() && value.front() == '/') return std::string(value);
  }
  return HomeFolder() + "/" + fallback;
}

}  // namespace win
