#include "vcl/Dialogs.h"

#include "MessageBox.h"
#include "rtl/Cp1250.h"
#include "vcl/Application.h"
#include "vcl/QtText.h"

namespace vcl {

namespace {

int ShowModalBox(QMessageBox::Icon icon, const std::string& caption, const std::string& message) {
  detail::ShowMessageBox(icon, caption, message);
  return mrOk;
}

}  // namespace

int MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons, int) {
  switch (DlgType) {
    case mtError: return ShowModalBox(QMessageBox::Critical, rtl::W("Hiba"), Msg);
    case mtWarning: return ShowModalBox(QMessageBox::Warning, rtl::W("Figyelmeztetés"), Msg);
    case mtInformation: break;
  }
  return ShowModalBox(QMessageBox::Information, rtl::W("Információ"), Msg);
}

void ShowMessage(const std::string& Msg) {
  ShowModalBox(QMessageBox::NoIcon, Application != nullptr ? Application->Title() : std::string(), Msg);
}

}  // namespace vcl
