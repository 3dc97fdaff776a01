#include "vcl/ScrollBars.h"

#include <array>
#include <map>

#include "WindowScrollBar.h"
#include "WindowScrollBars.h"

namespace vcl {

namespace detail {

namespace {

// The windows that have standard scroll bars, by handle.
std::map<win::HWND, std::array<WindowScrollBar*, 2>>& Registry() {
  static std::map<win::HWND, std::array<WindowScrollBar*, 2>> registry;
  return registry;
}

WindowScrollBar* FindBar(win::HWND window, int bar) {
  if (bar != SB_HORZ && bar != SB_VERT) return nullptr;
  const auto found = Registry().find(window);
  return found == Registry().end() ? nullptr : found->second[static_cast<std::size_t>(bar)];
}

}  // namespace

void RegisterScrollBars(win::HWND Window, WindowScrollBar& Horizontal, WindowScrollBar& Vertical) {
  Registry()[Window] = {&Horizontal, &Vertical};
}

void UnregisterScrollBars(win::HWND Window) { Registry().erase(Window); }

}  // namespace detail

bool GetScrollInfo(win::HWND Wnd, int Bar, TScrollInfo& Info) {
  const detail::WindowScrollBar* bar = detail::FindBar(Wnd, Bar);
  return bar != nullptr && bar->GetInfo(Info);
}

int SetScrollInfo(win::HWND Wnd, int Bar, const TScrollInfo& Info, bool) {
  detail::WindowScrollBar* bar = detail::FindBar(Wnd, Bar);
  return bar == nullptr ? 0 : bar->SetInfo(Info);
}

}  // namespace vcl
