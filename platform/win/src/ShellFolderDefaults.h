// The default paths of the current user's shell folders: the XDG user folders.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace win {

// Value name ("Desktop", "Start Menu", "Programs", "Startup", "Personal") and its host folder.
std::vector<std::pair<std::string, std::string>> DefaultShellFolders();

}  // namespace win
