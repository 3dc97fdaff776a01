#include "controls/TVORAXGrid.h"

namespace vorax {

// The column-setup dialog (ufmVORAXGridSetup) is not in the library yet; until it is, the menu item
// that calls this opens nothing.
void TVORAXGrid::ColumnsSetup() {}

}  // namespace vorax
