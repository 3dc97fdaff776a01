// Translates the Qt events of a control's widget into the control's own handling: mouse
// presses and releases (heard on the client widget), the mouse entering and leaving, focus,
// and geometry changes made by Qt, the client area's size among them (WM_SIZE).
#pragma once

#include <QObject>

namespace vcl {
class TControl;
}

namespace vcl::detail {

class ControlEvents final : public QObject {
 public:
  explicit ControlEvents(TControl& control) : control_(&control) {}
  // The control is going away: no event reaches it any more.
  void Detach() { control_ = nullptr; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TControl* control_;
};

}  // namespace vcl::detail
