// TMouseNotifyEvent: the type of every data-aware control's OnMouseEnter and OnMouseLeave, fired
// with the control as Sender once the class library has handled the mouse entering or leaving it.
#pragma once

#include <functional>

#include "vcl/Control.h"

namespace vorax {

using TMouseNotifyEvent = std::function<void(vcl::TControl* Sender)>;

}  // namespace vorax
