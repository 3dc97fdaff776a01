// Makes a whole demo in a new folder: the drives of the demo machine with the update package,
// an installation of version 1.2.0.8 and the user's shell folders (one desktop shortcut to the
// main program already there), the stand-in's data source with its databases, the settings of
// the Windows layer and of Setup, and the environment file.
#pragma once

#include <filesystem>

#include "DemoLayout.h"

namespace vorax::setup::demo {

// The root must be missing or empty. With a program given, it is copied into the package as
// the package's Setup. Leaves the layout's environment applied in this process.
void MakeDemo(const DemoLayout& layout, const std::filesystem::path& setupProgram = {});

}  // namespace vorax::setup::demo
