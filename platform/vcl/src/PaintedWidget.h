// The widget of a control that paints itself: each paint event binds the control's canvas to
// the widget, prepares it with the control's font and colour, and calls the control's painting.
#pragma once

#include <functional>

#include <QWidget>

class QPainter;

namespace vcl {
class TCanvas;
class TControl;
}  // namespace vcl

namespace vcl::detail {

// One paint of Control through Canvas on Painter: the canvas takes the control's font and, as
// brush, its colour, then Paint draws; an exception is shown, never passed to Qt.
void PaintControl(TControl& Control, TCanvas& Canvas, QPainter& Painter, const std::function<void()>& Paint);

class PaintedWidget final : public QWidget {
 public:
  PaintedWidget() = default;
  // Control paints through Canvas with Paint; set once the control exists.
  void SetPainting(TControl& Control, TCanvas& Canvas, std::function<void()> Paint);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TControl* control_ = nullptr;
  TCanvas* canvas_ = nullptr;
  std::function<void()> paint_;
};

}  // namespace vcl::detail
