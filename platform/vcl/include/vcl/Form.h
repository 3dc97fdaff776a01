// TCustomForm and TForm: a top-level window read from its form resource, with its border style
// and border icons, its place on the screen, its caption and its OnCreate event.
// A form's Width and Height are those of its client area; the frame is the window manager's.
#pragma once

#include <functional>

#include "rtl/Set.h"
#include "rtl/TypeInfo.h"
#include "vcl/WinControl.h"

class QEventLoop;

namespace vcl {

namespace detail {
class FormWidget;
}

enum TFormBorderStyle : unsigned char { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };

enum TBorderIcon : unsigned char { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = rtl::TSet<TBorderIcon>;

// Where the form appears each time it is shown: at Left and Top, or centred on the screen, on
// the main form or on the form that owns it.
enum TPosition : unsigned char { poDesigned, poScreenCenter, poDesktopCenter, poMainFormCenter, poOwnerFormCenter };

// What closing does to the form, as OnClose may change it: nothing (the form stays), hide it,
// free it once its handlers are done, or minimise it.
enum TCloseAction : unsigned char { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(rtl::TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(rtl::TObject* Sender, bool& CanClose)>;

class TCustomForm : public TWinControl {
 public:
  ~TCustomForm() override;

  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override;

  // Reads the form resource of the form's class, then runs OnCreate; vcl::Create and
  // TApplication::CreateForm call it once the form's constructor has run.
  void AfterConstruction();
  // Runs OnDestroy while the form and its controls are whole; forms made by vcl::Create and
  // TApplication::CreateForm call it first when they are freed, however that happens.
  void BeforeDestruction();

  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle Value);
  TBorderIcons BorderIcons() const { return borderIcons_; }
  void SetBorderIcons(TBorderIcons Value);
  TPosition Position() const { return position_; }
  void SetPosition(TPosition Value) { position_ = Value; }

  // Closes the form the way its title bar's close box does: a modal form ends with mrCancel;
  // another asks OnCloseQuery, then OnClose decides what happens (hidden by default; the
  // application's main form terminates the application).
  void Close();
  // Whether the form may close: OnCloseQuery's answer.
  virtual bool CloseQuery();
  // Frees the form once the handler that is running has returned.
  void Release();

  // Shows the form modally and returns its modal result once it closed: a button's ModalResult,
  // mrCancel for the close box. Every way of closing asks CloseQuery first; a refusal keeps the
  // form open. EInvalidOperation when the form is shown already.
  int ShowModal();
  // A non-zero value closes a modal form.
  int ModalResult() const { return modalResult_; }
  void SetModalResult(int Value);

  // The control inside the form that has the focus (or gets it when the form is shown).
  TWinControl* ActiveControl() const { return FocusedControl(); }
  void SetActiveControl(TWinControl* Value);

  // An exception in the handler is shown, and the creation completes.
  rtl::TNotifyEvent OnCreate;
  // Each time the form is shown, before it appears.
  rtl::TNotifyEvent OnShow;
  TCloseQueryEvent OnCloseQuery;
  TCloseEvent OnClose;
  rtl::TNotifyEvent OnDestroy;

  void WndProc(TMessage& Message) override;

 protected:
  explicit TCustomForm(rtl::TComponent* AOwner);
  void Loaded() override;
  void ApplyVisibility() override;
  void ApplyBounds() override;
  // Fire OnShow and OnClose.
  virtual void DoShow();
  virtual void DoClose(TCloseAction& Action);

 private:
  friend class detail::FormWidget;

  // Tab and the arrows move the focus; Enter and Esc go on to the buttons.
  bool DialogKey(Word Key);
  // A modal result was set: the form closes unless CloseQuery or OnClose keeps it.
  void CloseModal();
  void ApplyWindowFlags();
  void ApplySizeConstraint();
  void PlaceOnScreen();

  TFormBorderStyle borderStyle_ = bsSizeable;
  TBorderIcons borderIcons_{biSystemMenu, biMinimize, biMaximize};
  TPosition position_ = poDesigned;
  int modalResult_ = 0;
  QEventLoop* modalLoop_ = nullptr;
  bool destroyHandled_ = false;
};

// The form that Control lies on; null when it lies on none.
TCustomForm* GetParentForm(const TControl* Control);

class TForm : public TCustomForm {
 public:
  explicit TForm(rtl::TComponent* AOwner) : TCustomForm(AOwner) {}

  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override;
};

}  // namespace vcl

template <>
const rtl::TEnumInfo& rtl::EnumInfo<vcl::TFormBorderStyle>();
template <>
const rtl::TEnumInfo& rtl::EnumInfo<vcl::TBorderIcon>();
template <>
const rtl::TEnumInfo& rtl::EnumInfo<vcl::TPosition>();
