// The widget of a grid: a Qt scroll area whose viewport is the grid's client area, painted
// through the grid's canvas, with the two standard scroll bars of a Windows window beside it and
// the classic sunken border around both. The scroll area does no scrolling of its own: its bars
// only report requests, and keys and the wheel are left to the grid.
#pragma once

#include <QAbstractScrollArea>
#include <functional>

namespace vcl {
class TCanvas;
class TControl;
}  // namespace vcl

namespace vcl::detail {

class WindowScrollBar;

class GridWidget final : public QAbstractScrollArea {
 public:
  GridWidget();
  // Control paints through Canvas with Paint; set once the control exists.
  void SetPainting(TControl& Control, TCanvas& Canvas, std::function<void()> Paint);
  WindowScrollBar& HorizontalBar() const { return *horizontal_; }
  WindowScrollBar& VerticalBar() const { return *vertical_; }
  // The room a shown bar takes from the client area: its width (vertical) or height.
  int BarExtent(const WindowScrollBar& Bar) const;
  // The sunken border of two pixels, or none.
  void SetBorder(bool Single);
  // Gives each shown bar its room and lays the area out at once, also while it is hidden (Qt
  // would wait until it is shown), so that the client size is right from the start.
  void LayOut();

  // The viewport has its new size.
  std::function<void()> OnClientResized;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  // A press in the client area is the grid's; it goes no further up to the form.
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  WindowScrollBar* horizontal_;
  WindowScrollBar* vertical_;
  TControl* control_ = nullptr;
  TCanvas* canvas_ = nullptr;
  std::function<void()> paint_;
};

}  // namespace vcl::detail
