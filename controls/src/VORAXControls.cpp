#include "controls/VORAXControls.h"

#include "controls/TVORAXEdit.h"
#include "controls/TVORAXGrid.h"
#include "controls/TVORAXIndexChange.h"
#include "controls/TVORAXNavigator.h"
#include "controls/TVORAXSearchEdit.h"
#include "rtl/ClassRegistry.h"

namespace vorax {

void InitializeVORAXControls() {
  rtl::RegisterClasses({&TVORAXEdit::StaticClass(), &TVORAXSearchEdit::StaticClass(), &TVORAXGrid::StaticClass(),
                        &TVORAXNavigator::StaticClass(), &TVORAXIndexChange::StaticClass()});
}

}  // namespace vorax
