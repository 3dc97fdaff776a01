// The modal message box behind the error box and the message dialogs: over the active window,
// which is active again once the box is closed, as a Windows message box leaves its owner.
#pragma once

#include <string>

#include <QMessageBox>

namespace vcl::detail {

// Shows Text (Windows-1250) with one OK button and waits until the box is closed.
void ShowMessageBox(QMessageBox::Icon Icon, const std::string& Caption, const std::string& Text);

}  // namespace vcl::detail
