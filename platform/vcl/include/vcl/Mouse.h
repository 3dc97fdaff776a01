// Mouse buttons, the shift state that comes with mouse and key events, and the mouse events of
// controls.
#pragma once

#include <functional>

#include "rtl/Set.h"
#include "vcl/Geometry.h"

namespace rtl {
class TObject;
}

namespace vcl {

enum TMouseButton : unsigned char { mbLeft, mbRight, mbMiddle };

// ssDouble marks the second press of a double click.
enum TShiftStateItem : unsigned char { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = rtl::TSet<TShiftStateItem>;

// X and Y are client coordinates of the control.
using TMouseEvent = std::function<void(rtl::TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(rtl::TObject* Sender, TShiftState Shift, int X, int Y)>;
// MousePos is in screen coordinates; a handler that sets Handled keeps the wheel from the control.
using TMouseWheelUpDownEvent =
    std::function<void(rtl::TObject* Sender, TShiftState Shift, const TPoint& MousePos, bool& Handled)>;

// The wheel turns in notches of this many units, as Windows counts them.
constexpr int WHEEL_DELTA = 120;

}  // namespace vcl
