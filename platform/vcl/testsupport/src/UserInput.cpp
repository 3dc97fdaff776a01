#include "vcl/testing/UserInput.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QTest>
#include <QWheelEvent>
#include <QStyleOptionSlider>
#include <QWindow>
#include <stdexcept>

namespace vcl::testing {

namespace {

QWindow& KeyboardWindow() {
  if (QWindow* window = QGuiApplication::focusWindow()) return *window;
  if (QWidget* active = QApplication::activeWindow(); active != nullptr && active->windowHandle() != nullptr) {
    return *active->windowHandle();
  }
  throw std::logic_error("no window has the keyboard");
}

// The window of Control's widget and the point At of its client area in that window.
QWindow& WindowAt(const TControl& Control, TPoint At, QPoint& Local) {
  QWidget* window = Control.Widget()->window();
  if (window->windowHandle() == nullptr) throw std::logic_error("the control's window is not shown");
  const TPoint global = Control.ClientToScreen(At);
  Local = window->windowHandle()->mapFromGlobal(QPoint(global.X, global.Y));
  return *window->windowHandle();
}

QStyleOptionSlider SliderOption(const QScrollBar& Bar) {
  QStyleOptionSlider option;
  option.initFrom(&Bar);
  option.subControls = QStyle::SC_All;
  option.orientation = Bar.orientation();
  option.minimum = Bar.minimum();
  option.maximum = Bar.maximum();
  option.sliderPosition = Bar.sliderPosition();
  option.sliderValue = Bar.value();
  option.singleStep = Bar.singleStep();
  option.pageStep = Bar.pageStep();
  return option;
}

QRect PartRect(const QScrollBar& Bar, QStyle::SubControl Part) {
  const QStyleOptionSlider option = SliderOption(Bar);
  return Bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, Part, &Bar);
}

}  // namespace

void PressKey(Qt::Key Key, Qt::KeyboardModifiers Modifiers) {
  QString text;
  if (Key >= Qt::Key_A && Key <= Qt::Key_Z) {
    const QChar letter(static_cast<char16_t>(Key));
    text = (Modifiers & Qt::ShiftModifier) != 0 ? letter : letter.toLower();
  } else if (const char ascii = QTest::keyToAscii(Key); ascii != 0) {
    text = QString(QChar::fromLatin1(ascii));
  }
  QTest::sendKeyEvent(QTest::Click, &KeyboardWindow(), Key, text, Modifiers);
}

void TypeText(std::string_view Utf8Text) {
  for (const QChar c : QString::fromUtf8(Utf8Text.data(), static_cast<qsizetype>(Utf8Text.size()))) {
    const QChar upper = c.toUpper();
    const auto key = static_cast<Qt::Key>(c == ' ' ? static_cast<int>(Qt::Key_Space) : upper.unicode());
    const Qt::KeyboardModifiers modifiers = c.isLetter() && c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
    QTest::sendKeyEvent(QTest::Click, &KeyboardWindow(), key, QString(c), modifiers);
  }
}

void Click(const TControl& Control, TPoint At, Qt::KeyboardModifiers Modifiers) {
  QPoint local;
  QWindow& window = WindowAt(Control, At, local);
  QTest::mouseClick(&window, Qt::LeftButton, Modifiers, local);
}

void DoubleClick(const TControl& Control, TPoint At) {
  QPoint local;
  QWindow& window = WindowAt(Control, At, local);
  QTest::mouseDClick(&window, Qt::LeftButton, Qt::NoModifier, local);
}

void RightClick(const TControl& Control, TPoint At) {
  QPoint local;
  QWindow& window = WindowAt(Control, At, local);
  QTest::mouseClick(&window, Qt::RightButton, Qt::NoModifier, local);
}

void MoveMouse(const TControl& Control, TPoint At) {
  QPoint local;
  QWindow& window = WindowAt(Control, At, local);
  QTest::mouseMove(&window, local);
}

void Drag(const TControl& From, TPoint Start, const TControl& To, TPoint End) {
  QPoint start;
  QWindow& window = WindowAt(From, Start, start);
  QPoint end;
  QWindow& target = WindowAt(To, End, end);
  if (&target != &window) throw std::logic_error("a drag stays within one window");
  QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, start);
  constexpr int kSteps = 8;
  for (int step = 1; step <= kSteps; ++step) {
    QTest::mouseMove(&window, start + (end - start) * step / kSteps);
  }
  QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, end);
}

void PickFromList(const TControl& ComboBox, std::string_view Utf8Text) {
  auto* combo = qobject_cast<QComboBox*>(ComboBox.Widget());
  if (combo == nullptr) throw std::logic_error("the control is no combo box");
  Click(ComboBox, {ComboBox.Width() - 5, ComboBox.Height() / 2});
  QAbstractItemView* list = combo->view();
  if (!QTest::qWaitFor([list] { return list->isVisible() && list->window()->windowHandle() != nullptr; })) {
    throw std::logic_error("the combo box's list did not open");
  }
  const int row = combo->findText(QString::fromUtf8(Utf8Text.data(), static_cast<qsizetype>(Utf8Text.size())));
  if (row < 0) throw std::logic_error("the combo box has no such line");
  const QModelIndex index = list->model()->index(row, combo->modelColumn());
  list->scrollTo(index);
  QWindow* popup = list->window()->windowHandle();
  const QPoint at = list->viewport()->mapTo(list->window(), list->visualRect(index).center());
  QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, at);
}

void TurnWheel(const TControl& Control, TPoint At, int Delta, Qt::KeyboardModifiers Modifiers) {
  const TPoint global = Control.ClientToScreen(At);
  const QPoint globalPoint(global.X, global.Y);
  QWidget* receiver = QApplication::widgetAt(globalPoint);
  if (receiver == nullptr) throw std::logic_error("no widget under the wheel");
  QWheelEvent event(receiver->mapFromGlobal(globalPoint), globalPoint, QPoint(), QPoint(0, Delta), Qt::NoButton,
                    Modifiers, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(receiver, &event);
}

QScrollBar& ScrollBarOf(const TControl& Control, Qt::Orientation Orientation) {
  auto* area = qobject_cast<QAbstractScrollArea*>(Control.Widget());
  if (area == nullptr) throw std::logic_error("the control has no scroll bars");
  return *(Orientation == Qt::Vertical ? area->verticalScrollBar() : area->horizontalScrollBar());
}

QPoint ScrollBarPoint(const TControl& Control, Qt::Orientation Orientation, QStyle::SubControl Part) {
  return PartRect(ScrollBarOf(Control, Orientation), Part).center();
}

void ClickScrollBar(const TControl& Control, Qt::Orientation Orientation, QStyle::SubControl Part) {
  QTest::mouseClick(&ScrollBarOf(Control, Orientation), Qt::LeftButton, Qt::NoModifier,
                    ScrollBarPoint(Control, Orientation, Part));
}

void DragScrollBarThumb(const TControl& Control, Qt::Orientation Orientation, int Position) {
  QScrollBar& bar = ScrollBarOf(Control, Orientation);
  const bool vertical = Orientation == Qt::Vertical;
  const QRect groove = PartRect(bar, QStyle::SC_ScrollBarGroove);
  const QRect thumb = PartRect(bar, QStyle::SC_ScrollBarSlider);
  const int span = vertical ? groove.height() - thumb.height() : groove.width() - thumb.width();
  const int from = QStyle::sliderPositionFromValue(bar.minimum(), bar.maximum(), bar.sliderPosition(), span);
  const int to = QStyle::sliderPositionFromValue(bar.minimum(), bar.maximum(), Position, span);
  const QPoint start = thumb.center();
  const QPoint end = start + (vertical ? QPoint(0, to - from) : QPoint(to - from, 0));
  QTest::mousePress(&bar, Qt::LeftButton, Qt::NoModifier, start);
  constexpr int kSteps = 8;
  for (int step = 1; step <= kSteps; ++step) QTest::mouseMove(&bar, start + (end - start) * step / kSteps);
  QTest::mouseRelease(&bar, Qt::LeftButton, Qt::NoModifier, end);
}

void OpenScrollBarMenu(const TControl& Control, Qt::Orientation Orientation) {
  QScrollBar& bar = ScrollBarOf(Control, Orientation);
  const QPoint at = ScrollBarPoint(Control, Orientation, QStyle::SC_ScrollBarAddPage);
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, bar.mapToGlobal(at));
  QCoreApplication::sendEvent(&bar, &event);
}

PopupMenuChooser::PopupMenuChooser(std::string Utf8Caption) : caption_(QString::fromStdString(Utf8Caption)) {
  timer_.setInterval(5);
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr || !menu->isVisible() || menu->windowHandle() == nullptr) return;
    QStringList captions;
    QAction* wanted = nullptr;
    for (QAction* action : menu->actions()) {
      const QString caption = action->isSeparator() ? QStringLiteral("-") : QString(action->text()).remove('&');
      captions << caption;
      if (caption == caption_ && wanted == nullptr) wanted = action;
    }
    menus_.push_back(captions);
    if (wanted == nullptr) {
      menu->close();
      return;
    }
    // The button whose press opened the menu is let go first, where it went down, as a person
    // lets go of it before clicking an item; else the click would come with it still held.
    const Qt::MouseButtons held = QGuiApplication::mouseButtons();
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
      if (held.testFlag(button)) {
        QTest::mouseRelease(menu->windowHandle(), button, Qt::NoModifier, menu->mapFromGlobal(QCursor::pos()));
      }
    }
    QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(wanted).center());
  });
  timer_.start();
}

}  // namespace vcl::testing
