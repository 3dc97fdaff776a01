// Copying the program files of [FILES] into every installation folder, or into the Windows
// system folder for SYSTEM files.
#pragma once

#include <functional>
#include <string_view>

#include "SetupIni.h"

namespace vorax::setup {

// Creates the first installation folder when it is missing; then, for every item and within
// it for every installation folder, copies ExeDir + "Files\" + Source to folder + Dest (or to
// systemDir + Dest for SYSTEM, once per installation folder), creating the target's folder,
// clearing a read-only attribute of the target and replacing it. A copy that fails is not
// reported. afterEachCopy runs after every item and installation folder (the progress step).
void CopyProgramFiles(const TFileItems& items, const rtl::TStrings& installDirs, std::string_view exeDir,
                      std::string_view systemDir, const std::function<void()>& afterEachCopy);

}  // namespace vorax::setup
