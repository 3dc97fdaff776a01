// A masked edit of the tests that writes down, in order, the keys it hears, the clipboard
// requests that reach it and every Change with the text it shows then.
#pragma once

#include <string>
#include <vector>

#include "vcl/MaskEdit.h"

namespace vcl::testing {

class TEditRecorder : public TMaskEdit {
 public:
  explicit TEditRecorder(rtl::TComponent* AOwner) : TMaskEdit(AOwner) {}

  // "KeyDown 86", "KeyPress 22", "WM_PASTE", "Change ab"; modifier keys are left out.
  std::vector<std::string> log;
  // Takes WM_PASTE itself, without the inherited handling.
  bool refusePaste = false;
  // Added to the window style by CreateParams.
  std::uint32_t extraStyle = 0;

  void WndProc(TMessage& Message) override {
    switch (Message.Msg) {
      case WM_CUT: log.push_back("WM_CUT"); break;
      case WM_COPY: log.push_back("WM_COPY"); break;
      case WM_PASTE:
        log.push_back("WM_PASTE");
        if (refusePaste) return;
        break;
      default: break;
    }
    TMaskEdit::WndProc(Message);
  }

 protected:
  void CreateParams(TCreateParams& Params) override {
    TMaskEdit::CreateParams(Params);
    Params.Style |= extraStyle;
  }
  void KeyDown(Word& Key, TShiftState Shift) override {
    if (Key != VK_SHIFT && Key != VK_CONTROL && Key != VK_MENU) log.push_back("KeyDown " + std::to_string(Key));
    TMaskEdit::KeyDown(Key, Shift);
  }
  void KeyPress(char& Key) override {
    log.push_back("KeyPress " + std::to_string(static_cast<unsigned char>(Key)));
    TMaskEdit::KeyPress(Key);
  }
  void Change() override {
    log.push_back("Change " + EditText());
    TMaskEdit::Change();
  }
};

}  // namespace vcl::testing
