// The standard scroll bars of a window as Windows has them: the bar keeps a range, a page and a
// position that only the program sets (SetScrollInfo); what the user does on it arrives at the
// window as WM_VSCROLL or WM_HSCROLL with a request code, and the window decides where to go.
#pragma once

#include "vcl/Messages.h"
#include "win/WindowMessages.h"

namespace vcl {

constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;

// The request codes, in the low word of WParam; the thumb's position is in the high word for
// SB_THUMBPOSITION (where it was let go) and SB_THUMBTRACK (while it is dragged). SB_ENDSCROLL
// follows every request once the mouse lets go of the bar.
constexpr int SB_LINEUP = 0;
constexpr int SB_LINELEFT = 0;
constexpr int SB_LINEDOWN = 1;
constexpr int SB_LINERIGHT = 1;
constexpr int SB_PAGEUP = 2;
constexpr int SB_PAGELEFT = 2;
constexpr int SB_PAGEDOWN = 3;
constexpr int SB_PAGERIGHT = 3;
constexpr int SB_THUMBPOSITION = 4;
constexpr int SB_THUMBTRACK = 5;
constexpr int SB_TOP = 6;
constexpr int SB_LEFT = 6;
constexpr int SB_BOTTOM = 7;
constexpr int SB_RIGHT = 7;
constexpr int SB_ENDSCROLL = 8;

// Which bar of the window.
constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;

// The parts of TScrollInfo that a call reads or writes.
constexpr UINT SIF_RANGE = 0x0001;
constexpr UINT SIF_PAGE = 0x0002;
constexpr UINT SIF_POS = 0x0004;
// SetScrollInfo: a bar that the new values leave nothing to scroll is shown disabled instead of
// being hidden.
constexpr UINT SIF_DISABLENOSCROLL = 0x0008;
// GetScrollInfo: where the thumb is while it is dragged.
constexpr UINT SIF_TRACKPOS = 0x0010;
constexpr UINT SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

struct TScrollInfo {
  UINT fMask = 0;
  int nMin = 0;
  int nMax = 0;
  // The part of the range one view shows; 0 gives the thumb a size of its own.
  UINT nPage = 0;
  int nPos = 0;
  int nTrackPos = 0;
};

// Fills the parts of Info that Info.fMask asks for from bar Bar of the window; false when the
// window has no such bar or the mask asks for nothing.
bool GetScrollInfo(win::HWND Wnd, int Bar, TScrollInfo& Info);
// Sets the parts of the bar that Info.fMask names and returns the bar's position. The page is
// kept within the range and the position within nMin .. nMax - max(nPage - 1, 0). When the
// range or the page is set, a bar with something to scroll is shown and enabled, and one
// without is hidden (or, with SIF_DISABLENOSCROLL, shown disabled). The bar repaints itself
// whatever Redraw says. 0 for a window without such a bar.
int SetScrollInfo(win::HWND Wnd, int Bar, const TScrollInfo& Info, bool Redraw);

// A scroll message's parts, as the class library reads them.
struct TWMScroll {
  int ScrollCode = 0;
  // The thumb's position for SB_THUMBPOSITION and SB_THUMBTRACK: 16 bits, signed.
  int Pos = 0;
};

inline TWMScroll ScrollMessageParts(const TMessage& Message) {
  return {static_cast<int>(Message.WParam & 0xFFFF), static_cast<short>((Message.WParam >> 16) & 0xFFFF)};
}

inline WPARAM ScrollMessageWParam(int ScrollCode, int Pos) {
  return static_cast<WPARAM>((static_cast<unsigned>(Pos) & 0xFFFF) << 16 |
                             (static_cast<unsigned>(ScrollCode) & 0xFFFF));
}

}  // namespace vcl
