// The start-up of the control library: makes the data-aware controls known to form resources by
// their class names.
#pragma once

namespace vorax {

void InitializeVORAXControls();

}  // namespace vorax
