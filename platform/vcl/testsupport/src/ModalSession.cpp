#include "vcl/testing/ModalSession.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>

namespace vcl::testing {

namespace {

// A message box is up, or still being taken down inside the code that showed it: that code
// goes on once its box is gone, before the window it stood over runs again.
bool MessageBoxAlive() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (qobject_cast<QMessageBox*>(window) != nullptr) return true;
  }
  return false;
}

}  // namespace

ModalSession::ModalSession(std::vector<std::function<void()>> Steps) : steps_(std::move(Steps)) {
  timer_.setInterval(5);
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    QWidget* modal = QApplication::activeModalWidget();
    if (Done() || modal == nullptr || MessageBoxAlive()) return;
    // The window must have the keyboard too, not only be the active one for the widgets.
    if (!modal->isActiveWindow() || QGuiApplication::focusWindow() != modal->windowHandle()) return;
    // A step may spin a loop of its own (a message box): it must not run the next one meanwhile.
    timer_.stop();
    steps_[next_++]();
    if (!Done()) timer_.start();
  });
  timer_.start();
}

}  // namespace vcl::testing
