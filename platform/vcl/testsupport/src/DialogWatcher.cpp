#include "vcl/testing/DialogWatcher.h"

#include <QAbstractButton>
#include <QApplication>

namespace vcl::testing {

DialogWatcher::DialogWatcher() {
  timer_.setInterval(5);
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    dialogs_.push_back({box->windowTitle(), box->text(), box->icon(), static_cast<int>(box->buttons().size())});
    if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
      ok->click();
    } else {
      box->accept();  // a box without OK would otherwise stay open for good
    }
  });
  timer_.start();
}

}  // namespace vcl::testing
