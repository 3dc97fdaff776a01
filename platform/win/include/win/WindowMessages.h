// Window handles and messages: the part of Windows' message dispatch that controls and the
// data layer need, in plain C++ so that the data layer can notify controls without a GUI.
// Everything runs on the user-interface thread.
#pragma once

#include <cstdint>
#include <functional>

namespace win {

// A pointer-sized handle naming a window; null names none. Handles are never reused.
struct WindowHandleTag;
using HWND = WindowHandleTag*;
using UINT = std::uint32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

constexpr UINT WM_USER = 0x0400;

// What a control implements to receive messages. Messages it does not handle go to
// DefWindowProc, whose answer it returns.
class WindowProcedure {
 public:
  virtual ~WindowProcedure() = default;
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) = 0;
};

// The default handling of a message: it has no effect and answers 0.
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Registers a receiver and gives it a new handle. The receiver must outlive the handle or
// destroy it first.
HWND CreateWindowHandle(WindowProcedure& receiver);
// Unregisters the handle; messages posted to it and not yet dispatched are dropped.
// Nothing happens for a handle that does not name a window.
void DestroyWindowHandle(HWND window);
bool IsWindow(HWND window);

// Calls the receiver's window procedure at once and returns its answer; a receiver may send
// further messages from inside. 0 for a handle that names no window.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Queues the message for DispatchPostedMessages; false (and nothing queued) for a handle that
// names no window. Posted messages are dispatched in posting order.
bool PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Dispatches posted messages until the queue is empty, those posted meanwhile included;
// a message whose window was destroyed since it was posted is dropped. Returns the number
// dispatched. An exception from a window procedure leaves the messages after it queued.
int DispatchPostedMessages();

// Called after each PostMessage, so that a GUI event loop can schedule a
// DispatchPostedMessages. An empty function removes the hook. Returns the previous hook.
std::function<void()> SetPostedMessageHook(std::function<void()> hook);

// Owns a handle for a receiver: created with the object, destroyed with it.
class WindowHandle {
 public:
  explicit WindowHandle(WindowProcedure& receiver) : handle_(CreateWindowHandle(receiver)) {}
  ~WindowHandle() { DestroyWindowHandle(handle_); }
  WindowHandle(const WindowHandle&) = delete;
  WindowHandle& operator=(const WindowHandle&) = delete;

  HWND Get() const { return handle_; }

 private:
  HWND handle_;
};

}  // namespace win
