// A control that fails while the focus leaves it (an exception from CM_EXIT, such as a masked
// edit's invalid input) keeps the focus: it takes it back, the error is shown (or goes to the
// code that moved the focus), and the mouse click that moved the focus away is not carried out.
#pragma once

#include <QObject>
#include <Qt>
#include <exception>

namespace vcl {
class TWinControl;
}

namespace vcl::detail {

// Inside the focus-out handling of Control, which failed with Error.
void KeepFocus(TWinControl& Control, Qt::FocusReason Reason, std::exception_ptr Error);

// While it lives (around a focus change made by code), the failure of the control being left is
// kept here instead of being shown.
class ExitFailureCapture {
 public:
  ExitFailureCapture();
  ~ExitFailureCapture();
  ExitFailureCapture(const ExitFailureCapture&) = delete;
  ExitFailureCapture& operator=(const ExitFailureCapture&) = delete;
  // Throws the failure kept, if any.
  void Rethrow() const;

 private:
  friend void KeepFocus(TWinControl&, Qt::FocusReason, std::exception_ptr);
  ExitFailureCapture* outer_;
  std::exception_ptr failure_;
};

}  // namespace vcl::detail
