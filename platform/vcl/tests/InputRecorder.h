// A control of the tests that writes down the input it hears, in the order it hears it: the
// keyboard messages through its message handling, then KeyDown, KeyPress and KeyUp.
#pragma once

#include <string>
#include <vector>

#include "vcl/CustomControl.h"

namespace vcl::testing {

class TInputRecorder : public TCustomControl {
 public:
  explicit TInputRecorder(rtl::TComponent* AOwner) : TCustomControl(AOwner) { SetTabStop(true); }

  // "WM_KEYDOWN 65", "KeyDown 65", "WM_CHAR 97", "KeyPress 97", "WM_KEYUP 65", "KeyUp 65"; a
  // shift state after the code ("KeyDown 86 ctrl"); "WM_SIZE 60x30"; "CM_MOUSEENTER".
  std::vector<std::string> log;
  // The answer to WM_GETDLGCODE: which of Tab, the arrows, Enter and Esc the control takes.
  LRESULT dialogCode = DLGC_WANTTAB | DLGC_WANTARROWS | DLGC_WANTALLKEYS;
  int createParamsCalls = 0;
  // Handles WM_SIZE itself, without the inherited handling.
  bool keepSize = false;

  void WndProc(TMessage& Message) override;
  // Only the keys that are not modifier keys, as "<event> <code>" lines.
  std::vector<std::string> KeysWithoutModifiers() const;

 protected:
  void Paint() override {}
  void CreateParams(TCreateParams& Params) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(char& Key) override;
  void KeyUp(Word& Key, TShiftState Shift) override;
};

}  // namespace vcl::testing
