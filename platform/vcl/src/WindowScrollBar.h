// A Qt scroll bar that behaves as one of a window's standard scroll bars in Windows: it never
// moves by itself. What the user does on it (arrows, track, thumb, its context menu) is reported
// with the Windows request codes, the thumb springs back unless the program sets a new
// position, and range, page and position follow only SetInfo.
#pragma once

#include <QScrollBar>
#include <functional>

#include "vcl/ScrollBars.h"

namespace vcl::detail {

class WindowScrollBar final : public QScrollBar {
 public:
  explicit WindowScrollBar(Qt::Orientation Orientation);

  // A request of the user: the SB_ code and, for the thumb, its position.
  std::function<void(int Code, int Position)> OnScroll;
  // Whether the bar takes room beside the client area changed.
  std::function<void()> OnShownChanged;

  int SetInfo(const TScrollInfo& Info);
  bool GetInfo(TScrollInfo& Info) const;
  // Whether the window shows the bar (enabled or disabled).
  bool Shown() const { return shown_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // The wheel belongs to the window, as in Windows, not to its bar.
  void wheelEvent(QWheelEvent* event) override;

 private:
  int MaxPosition() const;
  void Apply();
  void Request(int code, int position);
  void ActionTriggered(int action);
  void ThumbMoved(int position);
  void ThumbReleased();
  void ValueChanged(int value);

  TScrollInfo info_;
  bool shown_ = false;
  // Between a press and its release; the release then ends the scroll if it sent requests.
  bool pressed_ = false;
  bool requested_ = false;
};

}  // namespace vcl::detail
