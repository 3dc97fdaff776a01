// Messages as controls receive them: through their window handle (SendMessage, PostMessage of
// platform/win) or directly with TControl::Perform. The WM_ messages keep their Windows numbers;
// the CM_ messages are the class library's notifications between a control and its parent.
#pragma once

#include "win/WindowMessages.h"

namespace vcl {

using win::LPARAM;
using win::LRESULT;
using win::UINT;
using win::WPARAM;

struct TMessage {
  UINT Msg = 0;
  WPARAM WParam = 0;
  LPARAM LParam = 0;
  LRESULT Result = 0;
};

// The size of the client area changed: WParam SIZE_RESTORED, LParam the new client width in
// its low and the height in its high 16 bits.
constexpr UINT WM_SIZE = 0x0005;
constexpr WPARAM SIZE_RESTORED = 0;
// Keyboard: WParam the virtual-key code (KeyDown, KeyUp) or the Windows-1250 character
// (WM_CHAR), LParam the key data (bit 29 Alt held, bit 30 the key was down already).
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;  // a key pressed with Alt
constexpr UINT WM_SYSKEYUP = 0x0105;
// Which keys a control handles itself (an or of the DLGC_ flags); the others are the form's.
constexpr UINT WM_GETDLGCODE = 0x0087;
constexpr LRESULT DLGC_WANTARROWS = 0x0001;
constexpr LRESULT DLGC_WANTTAB = 0x0002;
constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
constexpr LRESULT DLGC_WANTCHARS = 0x0080;
// The clipboard requests of edit controls.
constexpr UINT WM_CUT = 0x0300;
constexpr UINT WM_COPY = 0x0301;
constexpr UINT WM_PASTE = 0x0302;
// Combo boxes: select the item WParam (-1 none); the result is the item or CB_ERR.
constexpr UINT CB_GETCURSEL = 0x0147;
constexpr UINT CB_SETCURSEL = 0x014E;
constexpr LRESULT CB_ERR = -1;

constexpr UINT CM_BASE = 0xB000;
// A key for the form (Tab, Enter, Esc) that the focused control does not take: WParam the
// virtual-key code; a non-zero result means it was used.
constexpr UINT CM_DIALOGKEY = CM_BASE + 5;
constexpr UINT CM_PARENTFONTCHANGED = CM_BASE + 8;
constexpr UINT CM_PARENTCOLORCHANGED = CM_BASE + 9;
constexpr UINT CM_VISIBLECHANGED = CM_BASE + 11;
constexpr UINT CM_ENABLEDCHANGED = CM_BASE + 12;
constexpr UINT CM_COLORCHANGED = CM_BASE + 13;
constexpr UINT CM_FONTCHANGED = CM_BASE + 14;
constexpr UINT CM_TEXTCHANGED = CM_BASE + 18;
constexpr UINT CM_MOUSEENTER = CM_BASE + 19;
constexpr UINT CM_MOUSELEAVE = CM_BASE + 20;
constexpr UINT CM_ENTER = CM_BASE + 26;
constexpr UINT CM_EXIT = CM_BASE + 27;
// Asked before a dialog key goes to the form: a non-zero result keeps it for the control.
constexpr UINT CM_WANTSPECIALKEY = CM_BASE + 30;
// Posted by TCustomForm::Release: the form frees itself.
constexpr UINT CM_RELEASE = CM_BASE + 33;
constexpr UINT CM_SHOWHINTCHANGED = CM_BASE + 34;
constexpr UINT CM_PARENTSHOWHINTCHANGED = CM_BASE + 35;

}  // namespace vcl
