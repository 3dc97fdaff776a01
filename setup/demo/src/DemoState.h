// What Setup changes on the demo machine, printed for a terminal (UTF-8): every database of
// the data source with its version rows, tables, views and row counts; the files of the
// installation and of the system folder with their version resources; the shortcuts of the
// desktop and the Programs menu, read back; and the failure log. The demo prints it before
// and after a run.
#pragma once

#include <ostream>

#include "DemoLayout.h"

namespace vorax::setup::demo {

// Needs the layout's environment applied.
void PrintState(const DemoLayout& layout, std::ostream& out);

}  // namespace vorax::setup::demo
