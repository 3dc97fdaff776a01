#include "XdgFolders.h"

#include <cstdlib>
#include <fstream>
#include <string_view>

namespace win {

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

}  // namespace

std::string HomeFolder() {
  const std::string home = Environment("HOME");
  return home.empty() ? "/" : home;
}

std::string XdgConfigHome() {
  const std::string config = Environment("XDG_CONFIG_HOME");
  return config.empty() ? HomeFolder() + "/.config" : config;
}

std::string XdgDataHome() {
  const std::string data = Environment("XDG_DATA_HOME");
  return data.empty() ? HomeFolder() + "/.local/share" : data;
}

// user-dirs.dirs holds shell assignments such as XDG_DESKTOP_DIR="$HOME/Desktop"; only
// "$HOME/..." and absolute values are valid there.
std::string XdgUserDir(const std::string& name, const std::string& fallback) {
  std::ifstream in(XdgConfigHome() + "/user-dirs.dirs");
  const std::string key = "XDG_" + name + "_DIR=";
  std::string line;
  while (std::getline(in, line)) {
    if (line.compare(0, key.size(), key) != 0) continue;
    std::string_view value = std::string_view(line).substr(key.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
      value = value.substr(1, value.size() - 2);
    }
    if (value.substr(0, 5) == "$HOME") return HomeFolder() + std::string(value.substr(5));
    if (!value.empty() && value.front() == '/') return std::string(value);
  }
  return HomeFolder() + "/" + fallback;
}

}  // namespace win
