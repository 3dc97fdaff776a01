// TApplication: the application object. It owns the program's forms and data modules, runs the
// message loop (Qt's events and the messages posted through platform/win), and shows the
// exceptions that reach it in the class library's error box.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "rtl/Component.h"
#include "vcl/Create.h"

class QApplication;
class QEventLoop;
class QObject;

namespace vcl {

class TCustomForm;

class TApplication : public rtl::TComponent {
 public:
  // Becomes the global Application; there is one at a time.
  explicit TApplication(rtl::TComponent* AOwner);
  // Frees the forms and data modules first, then the Qt application it made.
  ~TApplication() override;

  // Makes the Qt application when the program has none yet. Call it before creating forms.
  void Initialize();

  // Creates a T owned by the application and stores it in Reference before the form's OnCreate
  // runs. The first form created becomes the main form; closing the main form ends Run.
  template <class T>
  void CreateForm(T*& Reference) {
    std::unique_ptr<T> instance(detail::NewInstance<T>(this));
    Reference = instance.get();
    try {
      AfterConstruction(*instance);
    } catch (...) {
      Reference = nullptr;
      throw;
    }
    if constexpr (std::is_base_of_v<TCustomForm, T>) {
      if (mainForm_ == nullptr) mainForm_ = instance.get();
    }
    instance.release();
  }

  // Shows the main form and processes messages until Terminate. An application terminated
  // before Run shows no window and returns at once.
  void Run();
  void Terminate();
  bool Terminated() const { return terminated_; }

  // Handles the Qt events and posted messages that are waiting, then returns.
  void ProcessMessages();
  // Raises the main form above the other windows and activates it.
  void BringToFront();
  // Inside a catch block: shows the exception being handled in the error box (its message, an
  // OK button, the application's title as caption); EAbort shows nothing.
  void HandleException(rtl::TObject* Sender);
  // The error box itself; before the Qt application exists, a line on standard error.
  void ShowException(const std::string& Message);

  TCustomForm* MainForm() const { return mainForm_; }
  // The caption of the error box and of message boxes; the program's file name without its
  // extension until set.
  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& Value) { title_ = Value; }
  // The program's own file, in Windows form.
  std::string ExeName() const;

 protected:
  void Notification(rtl::TComponent* AComponent, rtl::TOperation Operation) override;

 private:
  void SchedulePostedMessages();
  void DispatchPostedMessages();

  QApplication* ownQtApplication_ = nullptr;
  std::unique_ptr<QObject> dispatcher_;
  bool dispatchScheduled_ = false;
  std::function<void()> previousHook_;
  QEventLoop* loop_ = nullptr;
  bool terminated_ = false;
  TCustomForm* mainForm_ = nullptr;
  std::string title_;
};

// The application object of the moment; null when there is none.
extern TApplication* Application;

}  // namespace vcl
