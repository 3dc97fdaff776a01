// The error log "vorax_hiba.ini" beside the program: one section per day ("yyyy.mm.dd"), one
// key per entry (the kind time-stamped), moved aside to "vorax_hibaN.ini" once it has grown
// past 30000 bytes. Writing an entry never fails from the caller's point of view.
#pragma once

#include <string>
#include <string_view>

namespace vorax {

// Appends one entry; CR and LF of Text become blanks. Every failure is swallowed.
void WriteErrorLog(std::string_view Kind, std::string_view Text) noexcept;

// Renames the log to "vorax_hiba" + N + ".ini" with the first N from 1 that names nothing.
// The rename's result is not examined.
void RotateErrorLog();

// The folder of the log (Windows form, ending in "\"): the program's own folder unless one
// was set.
std::string ErrorLogFolder();
// Sets the folder of the log; empty means the program's folder again. Returns the setting
// in force before, so that tests can put it back.
std::string SetErrorLogFolder(std::string Folder);

}  // namespace vorax
