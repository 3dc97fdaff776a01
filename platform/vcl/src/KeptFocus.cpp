#include "KeptFocus.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>

#include "Guard.h"
#include "vcl/WinControl.h"

namespace vcl::detail {

namespace {

ExitFailureCapture* capture = nullptr;

// Eats the press whose focus change failed and the release that ends it, wherever they go.
class ClickSwallower final : public QObject {
 public:
  ClickSwallower() : QObject(qApp) { qApp->installEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        if (pressEaten_) break;
        pressEaten_ = true;
        return true;
      case QEvent::MouseButtonRelease:
        deleteLater();
        qApp->removeEventFilter(this);
        return true;
      default: return false;
    }
    // A second press: the release was missed, the swallowing is over.
    deleteLater();
    qApp->removeEventFilter(this);
    return false;
  }

 private:
  bool pressEaten_ = false;
};

}  // namespace

ExitFailureCapture::ExitFailureCapture() : outer_(capture) { capture = this; }

ExitFailureCapture::~ExitFailureCapture() { capture = outer_; }

void ExitFailureCapture::Rethrow() const {
  if (failure_) std::rethrow_exception(failure_);
}

void KeepFocus(TWinControl& Control, Qt::FocusReason Reason, std::exception_ptr Error) {
  if (Control.CanFocus()) Control.Widget()->setFocus(Qt::OtherFocusReason);
  if (capture != nullptr) {
    capture->failure_ = Error;
    return;
  }
  try {
    std::rethrow_exception(Error);
  } catch (...) {
    ShowCurrentException(&Control);
  }
  // The press that moved the focus is still being delivered; its button may have been let go
  // while the error box was up.
  if (Reason == Qt::MouseFocusReason && QGuiApplication::mouseButtons() != Qt::NoButton) new ClickSwallower;
}

}  // namespace vcl::detail
