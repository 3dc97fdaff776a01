// TCustomForm and TForm: a top-level window read from its form resource, with its border style
// and border icons, its place on the screen, its caption and its OnCreate event.
// A form's Width and Height are those of its client area; the frame is the window manager's.
#pragma once

#include "rtl/Set.h"
#include "rtl/TypeInfo.h"
#include "vcl/WinControl.h"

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

class TCustomForm : public TWinControl {
 public:
  ~TCustomForm() override;

  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override;

  // Reads the form resource of the form's class, then runs OnCreate; vcl::Create and
  // TApplication::CreateForm call it once the form's constructor has run.
  void AfterConstruction();

  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle Value);
  TBorderIcons BorderIcons() const { return borderIcons_; }
  void SetBorderIcons(TBorderIcons Value);
  TPosition Position() const { return position_; }
  void SetPosition(TPosition Value) { position_ = Value; }

  // Hides the form; closing the application's main form terminates the application. The
  // title bar's close box does the same.
  void Close();

  // The control inside the form that has the focus (or gets it when the form is shown).
  TWinControl* ActiveControl() const { return FocusedControl(); }
  void SetActiveControl(TWinControl* Value);

  // An exception in the handler is shown, and the creation completes.
  rtl::TNotifyEvent OnCreate;

  void WndProc(TMessage& Message) override;

 protected:
  explicit TCustomForm(rtl::TComponent* AOwner);
  void Loaded() override;
  void ApplyVisibility() override;
  void ApplyBounds() override;

 private:
  friend class detail::FormWidget;

  // Tab and the arrows move the focus; Enter and Esc go on to the buttons.
  bool DialogKey(Word Key);
  void ApplyWindowFlags();
  void ApplySizeConstraint();
  void PlaceOnScreen();

  TFormBorderStyle borderStyle_ = bsSizeable;
  TBorderIcons borderIcons_{biSystemMenu, biMinimize, biMaximize};
  TPosition position_ = poDesigned;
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
