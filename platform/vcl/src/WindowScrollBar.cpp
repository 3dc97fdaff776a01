#include "WindowScrollBar.h"

#include <QMouseEvent>
#include <QSignalBlocker>
#include <QWheelEvent>
#include <algorithm>

namespace vcl::detail {

WindowScrollBar::WindowScrollBar(Qt::Orientation Orientation) : QScrollBar(Orientation) {
  // The value changes only when the program sets it; the thumb alone follows a drag.
  setTracking(false);
  setSingleStep(1);
  connect(this, &QAbstractSlider::actionTriggered, this, &WindowScrollBar::ActionTriggered);
  connect(this, &QAbstractSlider::sliderMoved, this, &WindowScrollBar::ThumbMoved);
  connect(this, &QAbstractSlider::sliderReleased, this, &WindowScrollBar::ThumbReleased);
  connect(this, &QAbstractSlider::valueChanged, this, &WindowScrollBar::ValueChanged);
  Apply();
}

int WindowScrollBar::MaxPosition() const {
  return std::max(info_.nMin, info_.nMax - std::max(static_cast<int>(info_.nPage) - 1, 0));
}

int WindowScrollBar::SetInfo(const TScrollInfo& Info) {
  if ((Info.fMask & SIF_RANGE) != 0) {
    info_.nMin = Info.nMin;
    info_.nMax = std::max(Info.nMin, Info.nMax);
  }
  if ((Info.fMask & SIF_PAGE) != 0) info_.nPage = Info.nPage;
  const long long positions = static_cast<long long>(info_.nMax) - info_.nMin + 1;
  if (info_.nPage > positions) info_.nPage = static_cast<UINT>(positions);
  if ((Info.fMask & SIF_POS) != 0) info_.nPos = Info.nPos;
  info_.nPos = std::clamp(info_.nPos, info_.nMin, MaxPosition());
  const bool wasShown = shown_;
  if ((Info.fMask & (SIF_RANGE | SIF_PAGE)) != 0) {
    shown_ = MaxPosition() > info_.nMin || (Info.fMask & SIF_DISABLENOSCROLL) != 0;
  }
  Apply();
  if (shown_ != wasShown && OnShownChanged) OnShownChanged();
  return info_.nPos;
}

bool WindowScrollBar::GetInfo(TScrollInfo& Info) const {
  if ((Info.fMask & SIF_RANGE) != 0) {
    Info.nMin = info_.nMin;
    Info.nMax = info_.nMax;
  }
  if ((Info.fMask & SIF_PAGE) != 0) Info.nPage = info_.nPage;
  if ((Info.fMask & SIF_POS) != 0) Info.nPos = info_.nPos;
  if ((Info.fMask & SIF_TRACKPOS) != 0) Info.nTrackPos = isSliderDown() ? sliderPosition() : info_.nPos;
  return (Info.fMask & SIF_ALL) != 0;
}

void WindowScrollBar::Apply() {
  // Nothing done here is a request of the user.
  const QSignalBlocker quiet(this);
  // A thumb being dragged stays under the mouse, as in Windows.
  const bool dragged = isSliderDown();
  const int thumb = sliderPosition();
  setEnabled(MaxPosition() > info_.nMin);
  setRange(info_.nMin, MaxPosition());
  setPageStep(static_cast<int>(info_.nPage));
  setValue(info_.nPos);
  setSliderPosition(dragged ? thumb : info_.nPos);
}

void WindowScrollBar::Request(int code, int position) {
  if (OnScroll) OnScroll(code, position);
}

void WindowScrollBar::ActionTriggered(int action) {
  int code = 0;
  switch (action) {
    case SliderSingleStepSub: code = SB_LINEUP; break;
    case SliderSingleStepAdd: code = SB_LINEDOWN; break;
    case SliderPageStepSub: code = SB_PAGEUP; break;
    case SliderPageStepAdd: code = SB_PAGEDOWN; break;
    case SliderToMinimum: code = SB_TOP; break;
    case SliderToMaximum: code = SB_BOTTOM; break;
    default: return;  // the thumb reports itself
  }
  // Qt has moved the thumb already; in Windows it stays until the program moves it.
  setSliderPosition(info_.nPos);
  Request(code, 0);
  if (pressed_) {
    requested_ = true;
  } else {
    Request(SB_ENDSCROLL, 0);  // a command of the context menu is over at once
  }
}

void WindowScrollBar::ThumbMoved(int position) {
  requested_ = true;
  Request(SB_THUMBTRACK, position);
}

void WindowScrollBar::ThumbReleased() {
  requested_ = true;
  Request(SB_THUMBPOSITION, sliderPosition());
  // Back to the program's position, whether it moved there or not.
  setSliderPosition(info_.nPos);
}

void WindowScrollBar::ValueChanged(int value) {
  if (value == info_.nPos) return;
  // Only "Scroll here" of the context menu sets the value directly: a thumb let go there.
  Apply();
  Request(SB_THUMBPOSITION, value);
  Request(SB_ENDSCROLL, 0);
}

void WindowScrollBar::mousePressEvent(QMouseEvent* event) {
  pressed_ = true;
  QScrollBar::mousePressEvent(event);
}

void WindowScrollBar::mouseReleaseEvent(QMouseEvent* event) {
  QScrollBar::mouseReleaseEvent(event);
  if (!pressed_ || event->buttons() != Qt::NoButton) return;
  pressed_ = false;
  if (!requested_) return;
  requested_ = false;
  Request(SB_ENDSCROLL, 0);
}

void WindowScrollBar::wheelEvent(QWheelEvent* event) { event->ignore(); }

}  // namespace vcl::detail
