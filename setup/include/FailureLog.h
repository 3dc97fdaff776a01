// The failure log of a run: the failed SQL steps, saved in the first installation folder.
#pragma once

#include <string>
#include <string_view>

namespace rtl {
class TStrings;
}

namespace vorax::setup {

// Appends one block for a failed step: the local time ("yyyy.mm.dd hh:nn:ss") directly followed
// by stepText, 56 hyphens, the SQL lines as the query holds them, an empty line, "Adatbázis: "
// with the database being updated, "Hibaüzenet: " with the error's message (each of its line
// breaks written as CR LF), an empty line.
void AppendFailureBlock(rtl::TStrings& log, std::string_view stepText, const rtl::TStrings& sql,
                        std::string_view catalog, std::string_view message);

// installDir + "Setup_" + appTitle + ".log".
std::string FailureLogFile(std::string_view installDir, std::string_view appTitle);

// Writes the log's lines, each ended by CR LF, over the log file of the first installation
// folder; an empty log, or no installation folder, writes nothing. A file that cannot be
// created raises rtl::EFCreateError.
void SaveFailureLog(const rtl::TStrings& log, const rtl::TStrings& installDirs, std::string_view appTitle);

}  // namespace vorax::setup
