// Which windows have standard scroll bars, so that GetScrollInfo and SetScrollInfo find them by
// the window's handle.
#pragma once

#include "win/WindowMessages.h"

namespace vcl::detail {

class WindowScrollBar;

// The bars live at least as long as the registration.
void RegisterScrollBars(win::HWND Window, WindowScrollBar& Horizontal, WindowScrollBar& Vertical);
void UnregisterScrollBars(win::HWND Window);

}  // namespace vcl::detail
