/*
 * Keeps one process-wide table of window handles and their receivers, and delivers messages to
 * them at once or through a queue. SendMessage calls the receiver directly, while PostMessage
 * queues and DispatchPostedMessages later drains in posting order. The shared state has no lock,
 * so calls must not overlap between threads.
 */
#include "win/WindowMessages.h"

#include <deque>
#include <unordered_map>

namespace win {

namespace {

struct PostedMessage {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

struct MessageState {
  std::uintptr_t lastHandle = 0;
  std::unordered_map<HWND, WindowProcedure*> windows;
  std::deque<PostedMessage> queue;
  std::function<void()> postedHook;
};

MessageState& State() {
  static MessageState state;
  return state;
}

WindowProcedure* Receiver(HWND window) {
  const auto& windows = State().windows;
  const auto it = windows.find(window);
  return it == windows.end() ? nullptr : it->second;
}

}  // namespace

LRESULT DefWindowProc(HWND, UINT, WPARAM, LPARAM) { return 0; }

HWND CreateWindowHandle(WindowProcedure& receiver) {
  auto& state = State();
  // Handles count up from 1, so a destroyed handle never names a later window.
  const HWND window = reinterpret_cast<HWND>(++state.lastHandle);
  // Only the pointer is stored, so the receiver must outlive its handle or have it destroyed
  // first.
  state.windows.emplace(window, &receiver);
  return window;
}

void DestroyWindowHandle(HWND window) { State().windows.erase(window); }

bool IsWindow(HWND window) { return Receiver(window) != nullptr; }

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowProcedure* receiver = Receiver(window);
  return receiver == nullptr ? 0 : receiver->WindowProc(message, wParam, lParam);
}

bool PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto& state = State();
  if (Receiver(window) == nullptr) return false;
  state.queue.push_back({window, message, wParam, lParam});
  if (state.postedHook) state.postedHook();
  return true;
}

int DispatchPostedMessages() {
  auto& queue = State().queue;
  int dispatched = 0;
  while (!queue.empty()) {
    // Copied before pop_front destroys the element. Whatever the receiver posts during its call is
    // handled by this same loop.
    const PostedMessage posted = queue.front();
    queue.pop_front();
    // Looked up at delivery time: messages for a window destroyed since posting are dropped and
    // not counted.
    if (WindowProcedure* receiver = Receiver(posted.window)) {
      ++dispatched;
      receiver->WindowProc(posted.message, posted.wParam, posted.lParam);
    }
  }
  return dispatched;
}

std::function<void()> SetPostedMessageHook(std::function<void()> hook) {
  auto previous = std::move(State().postedHook);
  State().postedHook = std::move(hook);
  return previous;
}

}  // namespace win
