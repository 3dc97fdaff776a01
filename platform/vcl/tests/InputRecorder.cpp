#include "InputRecorder.h"

namespace vcl::testing {

namespace {

std::string WithShift(std::string line, TShiftState shift) {
  if (shift.Contains(ssShift)) line += " shift";
  if (shift.Contains(ssCtrl)) line += " ctrl";
  if (shift.Contains(ssAlt)) line += " alt";
  return line;
}

bool IsModifierKey(Word key) { return key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU; }

}  // namespace

void TInputRecorder::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_GETDLGCODE: Message.Result = dialogCode; return;
    case WM_KEYDOWN: log.push_back("WM_KEYDOWN " + std::to_string(Message.WParam)); break;
    case WM_SYSKEYDOWN: log.push_back("WM_SYSKEYDOWN " + std::to_string(Message.WParam)); break;
    case WM_CHAR: log.push_back("WM_CHAR " + std::to_string(Message.WParam)); break;
    case WM_KEYUP: log.push_back("WM_KEYUP " + std::to_string(Message.WParam)); break;
    case WM_SYSKEYUP: log.push_back("WM_SYSKEYUP " + std::to_string(Message.WParam)); break;
    case CM_MOUSEENTER: log.push_back("CM_MOUSEENTER"); break;
    case CM_MOUSELEAVE: log.push_back("CM_MOUSELEAVE"); break;
    case WM_SIZE:
      log.push_back("WM_SIZE " + std::to_string(Message.LParam & 0xFFFF) + "x" + std::to_string(Message.LParam >> 16));
      if (keepSize) return;
      break;
    default: break;
  }
  TCustomControl::WndProc(Message);
}

std::vector<std::string> TInputRecorder::KeysWithoutModifiers() const {
  std::vector<std::string> keys;
  for (const std::string& line : log) {
    const std::size_t space = line.find(' ');
    const std::string event = line.substr(0, space);
    if (event != "KeyDown" && event != "KeyPress" && event != "KeyUp") continue;
    const int code = std::stoi(line.substr(space + 1));
    if (event != "KeyPress" && IsModifierKey(static_cast<Word>(code))) continue;
    keys.push_back(line);
  }
  return keys;
}

void TInputRecorder::CreateParams(TCreateParams& Params) {
  ++createParamsCalls;
  TCustomControl::CreateParams(Params);
}

void TInputRecorder::KeyDown(Word& Key, TShiftState Shift) {
  log.push_back(WithShift("KeyDown " + std::to_string(Key), Shift));
  TCustomControl::KeyDown(Key, Shift);
}

void TInputRecorder::KeyPress(char& Key) {
  log.push_back("KeyPress " + std::to_string(static_cast<unsigned char>(Key)));
  TCustomControl::KeyPress(Key);
}

void TInputRecorder::KeyUp(Word& Key, TShiftState Shift) {
  log.push_back(WithShift("KeyUp " + std::to_string(Key), Shift));
  TCustomControl::KeyUp(Key, Shift);
}

}  // namespace vcl::testing
