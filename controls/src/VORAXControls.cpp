#include "controls/VORAXControls.h"

#include "controls/TVORAXEdit.h"
#include "rtl/ClassRegistry.h"

namespace vorax {

void InitializeVORAXControls() { rtl::RegisterClasses({&TVORAXEdit::StaticClass()}); }

}  // namespace vorax
