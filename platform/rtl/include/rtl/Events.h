// Events are method pointers: a std::function member that the owner of the handler assigns,
// called with the sender. Unassigned events are empty functions.
#pragma once

#include <functional>

namespace rtl {

class TObject;

// The plain event of the class library: only the sender.
using TNotifyEvent = std::function<void(TObject* Sender)>;

}  // namespace rtl
