// A watcher that answers the modal message boxes a program brings up and records what they showed.
#pragma once

#include <QMessageBox>
#include <QString>
#include <QTimer>
#include <vector>

namespace vcl::testing {

struct ShownDialog {
  QString title;
  QString text;
  QMessageBox::Icon icon;
  int buttons;
};

// While it lives, every modal message box is recorded and closed with its OK button (accepted
// when it has none).
class DialogWatcher {
 public:
  DialogWatcher();
  const std::vector<ShownDialog>& Dialogs() const { return dialogs_; }

 private:
  QTimer timer_;
  std::vector<ShownDialog> dialogs_;
};

}  // namespace vcl::testing
