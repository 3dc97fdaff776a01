#include "vcl/Application.h"

#include <QApplication>
#include <QEventLoop>
#include <cstdio>
#include <stdexcept>

#include "Guard.h"
#include "MessageBox.h"
#include "rtl/Cp1250.h"
#include "rtl/FileNames.h"
#include "rtl/PathResolver.h"
#include "vcl/Form.h"
#include "vcl/QtText.h"
#include "win/Drives.h"
#include "win/WindowMessages.h"

namespace vcl {

TApplication* Application = nullptr;

TApplication::TApplication(rtl::TComponent* AOwner) : TComponent(AOwner), dispatcher_(std::make_unique<QObject>()) {
  if (Application != nullptr) throw std::logic_error("There is an application object already");
  const std::string name = rtl::ExtractFileName(ExeName());
  title_ = name.substr(0, name.size() - rtl::ExtractFileExt(name).size());
  previousHook_ = win::SetPostedMessageHook([this] { SchedulePostedMessages(); });
  Application = this;
}

TApplication::~TApplication() {
  // The forms' widgets must go while Qt is still there.
  Destroying();
  DestroyComponents();
  win::SetPostedMessageHook(std::move(previousHook_));
  dispatcher_.reset();
  delete ownQtApplication_;
  Application = nullptr;
}

void TApplication::Initialize() {
  if (QApplication::instance() == nullptr) {
    // Qt keeps referring to the arguments for the life of its application object.
    static int argc = 1;
    static std::string program = rtl::CurrentPathResolver().ToHost(ExeName());
    static char* argv[] = {program.data(), nullptr};
    ownQtApplication_ = new QApplication(argc, argv);
  }
  QApplication::setQuitOnLastWindowClosed(false);
  SchedulePostedMessages();
}

void TApplication::Run() {
  if (terminated_) return;
  if (QApplication::instance() == nullptr) Initialize();
  if (mainForm_ != nullptr) mainForm_->Show();
  QEventLoop loop;
  loop_ = &loop;
  if (!terminated_) loop.exec();
  loop_ = nullptr;
}

void TApplication::Terminate() {
  terminated_ = true;
  if (loop_ != nullptr) loop_->quit();
}

void TApplication::ProcessMessages() {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  DispatchPostedMessages();
}

void TApplication::BringToFront() {
  if (mainForm_ == nullptr) return;
  mainForm_->Widget()->raise();
  mainForm_->Widget()->activateWindow();
}

void TApplication::HandleException(rtl::TObject*) {
  const std::exception_ptr current = std::current_exception();
  if (!current) return;
  try {
    std::rethrow_exception(current);
  } catch (const rtl::EAbort&) {
    // The silent exception.
  } catch (const rtl::Exception& e) {
    ShowException(e.Message());
  } catch (const std::exception& e) {
    ShowException(e.what());
  } catch (...) {
    ShowException("Unknown exception");
  }
}

void TApplication::ShowException(const std::string& Message) {
  if (QApplication::instance() == nullptr) {
    // No window can show it yet: the developer's terminal does.
    std::fprintf(stderr, "%s: %s\n", rtl::Cp1250ToUtf8(title_).c_str(), rtl::Cp1250ToUtf8(Message).c_str());
    return;
  }
  detail::ShowMessageBox(QMessageBox::Critical, title_, Message);
}

std::string TApplication::ExeName() const { return win::ModuleFileName(); }

void TApplication::Notification(rtl::TComponent* AComponent, rtl::TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == rtl::opRemove && mainForm_ != nullptr && AComponent == static_cast<rtl::TComponent*>(mainForm_)) {
    mainForm_ = nullptr;
  }
}

void TApplication::SchedulePostedMessages() {
  if (dispatchScheduled_ || QCoreApplication::instance() == nullptr) return;
  dispatchScheduled_ = true;
  // Queued on an object of our own, so that a call still waiting when the application object
  // goes is dropped with it.
  QMetaObject::invokeMethod(
      dispatcher_.get(),
      [this] {
        dispatchScheduled_ = false;
        DispatchPostedMessages();
      },
      Qt::QueuedConnection);
}

void TApplication::DispatchPostedMessages() {
  // A failing window procedure leaves the messages after its own queued: show and go on.
  for (;;) {
    try {
      win::DispatchPostedMessages();
      return;
    } catch (...) {
      detail::ShowCurrentException(this);
    }
  }
}

}  // namespace vcl
