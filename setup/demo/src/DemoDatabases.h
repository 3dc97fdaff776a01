// The stand-in's databases of the demo: Raktar_Pest at version 1.2.0.9 (brought there by the
// package's own scripts, with a version table and a few old articles), Raktar_Buda from before
// version tables (only a partner table of its own, which the first script of the package also
// creates, so that its run leaves a failure in the log), and Konyveles, which MainDB passes by.
#pragma once

#include <string_view>

#include "DemoLayout.h"

namespace vorax::setup::demo {

// Needs the layout's environment applied and its data source configured.
void FillDatabases(std::string_view password);

}  // namespace vorax::setup::demo
