// Driving the class library's controls as a person would, through Qt's test events on the real
// windows: keys go to the focused control of the active window, the mouse to points of a
// control's client area (with the window's own routing: implicit grabs, double clicks, context
// menus), and popup menus are answered by clicking their items.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <QMenu>
#include <QPoint>
#include <QScrollBar>
#include <QStringList>
#include <QStyle>
#include <QTimer>
#include <Qt>

#include "vcl/Control.h"

namespace vcl::testing {

// One key pressed and released, with the modifiers held meanwhile.
void PressKey(Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier);
// Every character of Utf8Text typed in turn (a capital letter with Shift).
void TypeText(std::string_view Utf8Text);

// The left button pressed and released at a point of Control's client area.
void Click(const TControl& Control, TPoint At, Qt::KeyboardModifiers Modifiers = Qt::NoModifier);
void DoubleClick(const TControl& Control, TPoint At);
void RightClick(const TControl& Control, TPoint At);
// The mouse moved, no button held, to a point of Control.
void MoveMouse(const TControl& Control, TPoint At);
// The left button pressed at Start on From, the mouse moved in steps to End on To, released there.
void Drag(const TControl& From, TPoint Start, const TControl& To, TPoint End);
// The list of a combo box opened with a click and the line of that text (UTF-8) clicked in it.
void PickFromList(const TControl& ComboBox, std::string_view Utf8Text);
// The wheel turned by Delta at a point of Control: WHEEL_DELTA a notch, positive away from the user.
void TurnWheel(const TControl& Control, TPoint At, int Delta, Qt::KeyboardModifiers Modifiers = Qt::NoModifier);

// A scrolling control's standard scroll bar of that orientation (the grid's two bars).
QScrollBar& ScrollBarOf(const TControl& Control, Qt::Orientation Orientation);
// The middle of a part of that bar (SC_ScrollBarAddLine, SC_ScrollBarSubPage, SC_ScrollBarSlider,
// ...), in the bar's coordinates.
QPoint ScrollBarPoint(const TControl& Control, Qt::Orientation Orientation, QStyle::SubControl Part);
// The left button pressed and released on that part of the bar.
void ClickScrollBar(const TControl& Control, Qt::Orientation Orientation, QStyle::SubControl Part);
// The thumb dragged along the bar until it stands at Position of the bar's range, and let go there.
void DragScrollBarThumb(const TControl& Control, Qt::Orientation Orientation, int Position);
// The bar's context menu ("Scroll here", "Top", "Bottom", ...) opened on the track past the thumb,
// as a right click opens it; answer it with a PopupMenuChooser.
void OpenScrollBarMenu(const TControl& Control, Qt::Orientation Orientation);

// While it lives, the next popup menu that opens is answered by clicking its item of that caption
// (UTF-8, without the "&"); the menus that showed are recorded.
class PopupMenuChooser {
 public:
  explicit PopupMenuChooser(std::string Utf8Caption);
  // The captions of the items of the menus shown so far, "-" for separators.
  const std::vector<QStringList>& Menus() const { return menus_; }

 private:
  QTimer timer_;
  QString caption_;
  std::vector<QStringList> menus_;
};

}  // namespace vcl::testing
