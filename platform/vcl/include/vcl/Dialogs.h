// The class library's message dialogs: a modal box with an icon, the message and its buttons.
#pragma once

#include <string>

#include "rtl/Set.h"

namespace vcl {

// The kind of a message dialog; it gives the icon and the caption ("Hiba", "Információ",
// "Figyelmeztetés").
enum TMsgDlgType : unsigned char { mtError, mtInformation, mtWarning };

enum TMsgDlgBtn : unsigned char { mbOK };
using TMsgDlgButtons = rtl::TSet<TMsgDlgBtn>;

// The results of modal dialogs.
constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;

// Shows Msg (Windows-1250) in a modal dialog of the given type and waits until it is closed;
// returns the modal result of the button that closed it (mrOk; closing the box counts as OK).
int MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx);

// Shows Msg in a modal box captioned with the application's title, with one OK button.
void ShowMessage(const std::string& Msg);

}  // namespace vcl
