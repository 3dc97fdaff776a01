// The screen cursor of the data layer's wait-cursor routines, shown through the class
// library's screen object, so that BeginWaitCursor turns every window's cursor into the
// hourglass.
#pragma once

#include "ScreenCursor.h"

namespace vorax::setup {

class VclScreenCursor final : public TScreenCursor {
 public:
  TCursor Cursor() const override;
  void SetCursor(TCursor cursor) override;
};

}  // namespace vorax::setup
