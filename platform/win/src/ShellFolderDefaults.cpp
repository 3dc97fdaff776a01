#include "ShellFolderDefaults.h"

#include "XdgFolders.h"

namespace win {

// The desktop and documents are the XDG user folders; the menus are where desktop
// environments keep their menu entries, and Startup is the XDG autostart folder.
std::vector<std::pair<std::string, std::string>> DefaultShellFolders() {
  const std::string applications = XdgDataHome() + "/applications";
  return {
      {"Desktop", XdgUserDir("DESKTOP", "Desktop")},
      {"Start Menu", applications},
      {"Programs", applications},
      {"Startup", XdgConfigHome() + "/autostart"},
      {"Personal", XdgUserDir("DOCUMENTS", "Documents")},
  };
}

}  // namespace win
