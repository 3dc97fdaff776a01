#include "Browser.h"

#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

namespace bench::controls {

void SettleShown(QWidget& Window) {
  // Offscreen windows are exposed through the event loop too; nothing paints before.
  while (Window.windowHandle() == nullptr || !Window.windowHandle()->isExposed()) QCoreApplication::processEvents();
  Settle();
}

void Settle() { QCoreApplication::processEvents(); }

}  // namespace bench::controls
