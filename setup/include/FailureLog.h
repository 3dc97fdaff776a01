// The failure log of a run: the failed SQL steps, saved in the first installation folder.
#pragma once

#include <string>
#include <string_view>

namespace rtl {
class TStrings;
}

namespace vorax::setup {

// installDir + "Setup_" + appTitle + ".log".
std::string FailureLogFile(std::string_view installDir, std::string_view appTitle);

// Writes the log's lines, each ended by CR LF, over the log file of the first installation
// folder; an empty log, or no installation folder, writes nothing. A file that cannot be
// created raises rtl::EFCreateError.
void SaveFailureLog(const rtl::TStrings& log, const rtl::TStrings& installDirs, std::string_view appTitle);

}  // namespace vorax::setup
