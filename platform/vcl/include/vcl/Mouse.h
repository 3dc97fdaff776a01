// Mouse buttons and the shift state that comes with mouse and key events.
#pragma once

#include "rtl/Set.h"

namespace vcl {

enum TMouseButton : unsigned char { mbLeft, mbRight, mbMiddle };

enum TShiftStateItem : unsigned char { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = rtl::TSet<TShiftStateItem>;

}  // namespace vcl
