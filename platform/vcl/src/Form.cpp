#include "vcl/Form.h"

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include "FormWidget.h"
#include "Guard.h"
#include "KeyTranslation.h"
#include "rtl/ClassBuilder.h"
#include "vcl/Application.h"
#include "vcl/Dialogs.h"
#include "vcl/FormResources.h"
#include "vcl/QtText.h"

template <>
const rtl::TEnumInfo& rtl::EnumInfo<vcl::TFormBorderStyle>() {
  static const TEnumInfo info("TFormBorderStyle",
                              {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"});
  return info;
}

template <>
const rtl::TEnumInfo& rtl::EnumInfo<vcl::TBorderIcon>() {
  static const TEnumInfo info("TBorderIcon", {"biSystemMenu", "biMinimize", "biMaximize", "biHelp"});
  return info;
}

template <>
const rtl::TEnumInfo& rtl::EnumInfo<vcl::TPosition>() {
  static const TEnumInfo info(
      "TPosition", {"poDesigned", "poScreenCenter", "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter"});
  return info;
}

namespace vcl {

namespace {

bool Sizeable(TFormBorderStyle style) { return style == bsSizeable || style == bsSizeToolWin; }

QRect CenteredOn(const QRect& area, int width, int height) {
  return QRect(area.x() + (area.width() - width) / 2, area.y() + (area.height() - height) / 2, width, height);
}

}  // namespace

const rtl::TClassInfo& TCustomForm::StaticClass() {
  static const rtl::TClassInfo info = rtl::TClassBuilder<TCustomForm, TWinControl>("TCustomForm").Build();
  return info;
}

const rtl::TClassInfo& TCustomForm::ClassType() const { return StaticClass(); }

TCustomForm::TCustomForm(rtl::TComponent* AOwner) : TWinControl(AOwner, new detail::FormWidget) {
  static_cast<detail::FormWidget*>(Widget())->SetForm(this);
  Widget()->setAutoFillBackground(true);
  SetVisible(false);
  SetParentFont(false);
  SetColor(clBtnFace);
  ApplyWindowFlags();
}

TCustomForm::~TCustomForm() { static_cast<detail::FormWidget*>(Widget())->SetForm(nullptr); }

void TCustomForm::AfterConstruction() {
  InitInheritedComponent(*this);
  if (OnCreate) detail::Guarded(this, [this] { OnCreate(this); });
}

void TCustomForm::BeforeDestruction() {
  if (destroyHandled_) return;
  destroyHandled_ = true;
  Destroying();
  if (OnDestroy) detail::Guarded(this, [this] { OnDestroy(this); });
}

void TCustomForm::SetBorderStyle(TFormBorderStyle Value) {
  if (Value == borderStyle_) return;
  borderStyle_ = Value;
  ApplyWindowFlags();
}

void TCustomForm::SetBorderIcons(TBorderIcons Value) {
  if (Value == borderIcons_) return;
  borderIcons_ = Value;
  ApplyWindowFlags();
}

void TCustomForm::Close() {
  if (modalLoop_ != nullptr) {
    SetModalResult(mrCancel);
    return;
  }
  if (!CloseQuery()) return;
  TCloseAction action = caHide;
  DoClose(action);
  if (action == caNone) return;
  if (Application != nullptr && Application->MainForm() == this) {
    Application->Terminate();
    Hide();
    return;
  }
  switch (action) {
    case caFree: Release(); break;
    case caMinimize: Widget()->showMinimized(); break;
    default: Hide(); break;
  }
}

bool TCustomForm::CloseQuery() {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  return canClose;
}

void TCustomForm::DoClose(TCloseAction& Action) {
  if (OnClose) OnClose(this, Action);
}

void TCustomForm::DoShow() {
  if (OnShow) OnShow(this);
}

void TCustomForm::Release() { win::PostMessage(Handle(), CM_RELEASE, 0, 0); }

void TCustomForm::SetModalResult(int Value) {
  modalResult_ = Value;
  if (modalLoop_ != nullptr && Value != mrNone) modalLoop_->quit();
}

int TCustomForm::ShowModal() {
  if (Visible() || modalLoop_ != nullptr || !Enabled()) throw EInvalidOperation("Cannot make a visible window modal");
  const QPointer<QWidget> previous = QApplication::activeWindow();
  QEventLoop loop;
  modalResult_ = mrNone;
  modalLoop_ = &loop;
  Widget()->setWindowModality(Qt::ApplicationModal);
  auto finish = [&] {
    modalLoop_ = nullptr;
    Hide();
    Widget()->setWindowModality(Qt::NonModal);
    if (previous != nullptr && previous->isVisible()) previous->activateWindow();
  };
  try {
    Show();
    Widget()->activateWindow();
    // A window hidden and shown again can still be the window system's active window, which then
    // takes the request for one it has granted already: the widgets hear of it directly.
    if (QGuiApplication::focusWindow() == Widget()->windowHandle() && !Widget()->isActiveWindow()) {
      QApplication::setActiveWindow(Widget());
    }
    do {
      if (modalResult_ == mrNone) loop.exec();
      if (modalResult_ != mrNone) CloseModal();
    } while (modalResult_ == mrNone);
  } catch (...) {
    finish();
    throw;
  }
  finish();
  return modalResult_;
}

void TCustomForm::CloseModal() {
  try {
    TCloseAction action = caNone;
    if (CloseQuery()) {
      action = caHide;
      DoClose(action);
    }
    if (action == caNone) modalResult_ = mrNone;
    if (action == caFree) Release();
  } catch (...) {
    modalResult_ = mrNone;
    detail::ShowCurrentException(this);
  }
}

void TCustomForm::SetActiveControl(TWinControl* Value) {
  if (Value != nullptr && GetParentForm(Value) != this)
    throw EInvalidOperation("Control " + Value->Name() + " is not on form " + Name());
  if (Visible() && Value != nullptr) {
    Value->SetFocus();
  } else {
    SetFocusedControl(Value);
  }
}

void TCustomForm::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case CM_RELEASE:
      // The posted request of Release: nothing of the form is touched after this.
      delete this;
      return;
    case CM_TEXTCHANGED: Widget()->setWindowTitle(ToQString(Caption())); break;
    case CM_DIALOGKEY:
      if (DialogKey(static_cast<Word>(Message.WParam))) {
        Message.Result = 1;
        return;
      }
      break;
    default: break;
  }
  TWinControl::WndProc(Message);
}

bool TCustomForm::DialogKey(Word Key) {
  const TShiftState shift = detail::KeyboardShiftState();
  TWinControl* active = ActiveControl();
  switch (Key) {
    case VK_TAB:
      if (shift.Contains(ssCtrl)) return false;
      SelectNext(active, !shift.Contains(ssShift), true);
      return true;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
      if (active == nullptr || active->Parent() == nullptr) return false;
      active->Parent()->SelectNext(active, Key == VK_RIGHT || Key == VK_DOWN, false);
      return true;
    default: return false;
  }
}

void TCustomForm::Loaded() {
  TWinControl::Loaded();
  ApplyVisibility();
}

void TCustomForm::ApplyVisibility() {
  if (ComponentState().Contains(rtl::csLoading)) return;
  if (Visible()) {
    DoShow();
    PlaceOnScreen();
    // The focus goes where the form keeps it once the window is active.
    if (TWinControl* active = ActiveControl(); active != nullptr && active->Widget()->isEnabled()) {
      active->Widget()->setFocus(Qt::OtherFocusReason);
    }
    Widget()->show();
  } else {
    Widget()->hide();
  }
}

void TCustomForm::ApplyBounds() {
  Widget()->setGeometry(Left(), Top(), Width(), Height());
  ApplySizeConstraint();
}

void TCustomForm::ApplyWindowFlags() {
  Qt::WindowFlags flags;
  switch (borderStyle_) {
    case bsNone: flags = Qt::Window | Qt::FramelessWindowHint; break;
    case bsDialog: flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint; break;
    case bsToolWindow:
    case bsSizeToolWin: flags = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint; break;
    case bsSingle:
    case bsSizeable:
      flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
      if (borderIcons_.Contains(biMinimize)) flags |= Qt::WindowMinimizeButtonHint;
      if (borderIcons_.Contains(biMaximize)) flags |= Qt::WindowMaximizeButtonHint;
      break;
  }
  if (borderStyle_ != bsNone && borderIcons_.Contains(biSystemMenu)) {
    flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (borderIcons_.Contains(biHelp)) flags |= Qt::WindowContextHelpButtonHint;
  }
  const bool shown = Widget()->isVisible();
  Widget()->setWindowFlags(flags);
  ApplySizeConstraint();
  if (shown) Widget()->show();
}

void TCustomForm::ApplySizeConstraint() {
  if (Sizeable(borderStyle_)) {
    Widget()->setMinimumSize(0, 0);
    Widget()->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  } else {
    Widget()->setFixedSize(Width(), Height());
  }
}

void TCustomForm::PlaceOnScreen() {
  QRect area;
  const QScreen* screen = QGuiApplication::primaryScreen();
  switch (position_) {
    case poDesigned: return;
    case poScreenCenter:
      if (screen != nullptr) area = screen->availableGeometry();
      break;
    case poDesktopCenter:
      if (screen != nullptr) area = screen->availableVirtualGeometry();
      break;
    case poMainFormCenter:
    case poOwnerFormCenter: {
      const TCustomForm* center = position_ == poOwnerFormCenter ? dynamic_cast<TCustomForm*>(Owner())
                                  : Application != nullptr       ? Application->MainForm()
                                                                 : nullptr;
      if (center != nullptr && center != this) {
        area = center->Widget()->geometry();
      } else if (screen != nullptr) {
        area = screen->availableGeometry();
      }
      break;
    }
  }
  if (area.isNull()) return;
  const QRect placed = CenteredOn(area, Width(), Height());
  SetBounds(placed.x(), placed.y(), Width(), Height());
}

TCustomForm* GetParentForm(const TControl* Control) {
  for (const TControl* c = Control; c != nullptr; c = c->Parent()) {
    if (c->Parent() == nullptr) return dynamic_cast<TCustomForm*>(const_cast<TControl*>(c));
  }
  return nullptr;
}

const rtl::TClassInfo& TForm::StaticClass() {
  using T = TForm;
  static const rtl::TClassInfo info = rtl::TClassBuilder<T, TCustomForm>("TForm")
                                          .Property("ActiveControl", &T::ActiveControl, &T::SetActiveControl)
                                          .Property("BorderIcons", &T::BorderIcons, &T::SetBorderIcons,
                                                    TBorderIcons{biSystemMenu, biMinimize, biMaximize})
                                          .Property("BorderStyle", &T::BorderStyle, &T::SetBorderStyle, bsSizeable)
                                          .Property("Caption", &T::Caption, &T::SetCaption, "")
                                          .Property("ClientHeight", &T::ClientHeight, &T::SetClientHeight)
                                          .Property("ClientWidth", &T::ClientWidth, &T::SetClientWidth)
                                          .Property("Color", &T::Color, &T::SetColor, clBtnFace)
                                          .Constants(ColorIdentifiers())
                                          .Property("Enabled", &T::Enabled, &T::SetEnabled, true)
                                          .Property("Font", &T::Font, nullptr)
                                          .Property("Position", &T::Position, &T::SetPosition, poDesigned)
                                          .Property("ShowHint", &T::ShowHint, &T::SetShowHint, false)
                                          .Property("Visible", &T::Visible, &T::SetVisible, false)
                                          .Property("OnClose", &T::OnClose, &T::OnClose)
                                          .Property("OnCloseQuery", &T::OnCloseQuery, &T::OnCloseQuery)
                                          .Property("OnCreate", &T::OnCreate, &T::OnCreate)
                                          .Property("OnDestroy", &T::OnDestroy, &T::OnDestroy)
                                          .Property("OnShow", &T::OnShow, &T::OnShow)
                                          .Build();
  return info;
}

const rtl::TClassInfo& TForm::ClassType() const { return StaticClass(); }

}  // namespace vcl
