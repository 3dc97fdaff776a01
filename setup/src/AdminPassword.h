// The administrator password of the first login, a setting of the program (setup/README.md):
// the environment variable VORAX_SETUP_SA_PASSWORD, or else the key sa_password of the settings
// file ($VORAX_SETUP_SETTINGS, by default $XDG_CONFIG_HOME/vorax/setup.conf), which only its
// owner may read. There is no built-in password: with neither, it is the empty text.
#pragma once

#include <string>

namespace vorax::setup {

// The password in Windows-1250. Raises rtl::Exception, naming the file and never its content,
// when the settings file can be read by its group or by others, cannot be read, or holds a line
// that is not "sa_password = ...".
std::string ConfiguredAdminPassword();

}  // namespace vorax::setup
