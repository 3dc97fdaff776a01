// The XDG base and user folders of the current user (host paths, UTF-8).
#pragma once

#include <string>

namespace win {

// $HOME, or "/" when it is not set.
std::string HomeFolder();
// $XDG_CONFIG_HOME, else $HOME/.config.
std::string XdgConfigHome();
// $XDG_DATA_HOME, else $HOME/.local/share.
std::string XdgDataHome();
// A user folder of $XDG_CONFIG_HOME/user-dirs.dirs ("DESKTOP", "DOCUMENTS", ...), else
// $HOME/fallback.
std::string XdgUserDir(const std::string& name, const std::string& fallback);

}  // namespace win
