#include "MessageBox.h"

#include <QApplication>
#include <QPointer>

#include "vcl/QtText.h"

namespace vcl::detail {

void ShowMessageBox(QMessageBox::Icon Icon, const std::string& Caption, const std::string& Text) {
  const QPointer<QWidget> owner = QApplication::activeWindow();
  {
    QMessageBox box(Icon, ToQString(Caption), ToQString(Text), QMessageBox::Ok, owner);
    box.exec();
  }
  if (owner != nullptr && owner->isVisible()) owner->activateWindow();
}

}  // namespace vcl::detail
