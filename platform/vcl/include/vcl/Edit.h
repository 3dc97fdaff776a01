// TCustomEdit and TEdit: a single-line edit over a Qt line edit, behaving as the Windows edit
// control does under the class library: the text, the selection, MaxLength and ReadOnly, the
// modified flag, Change/OnChange after every change of the text (by the user or by code), the
// clipboard requests WM_CUT, WM_COPY and WM_PASTE (Ctrl+X, Ctrl+C, Ctrl+V, Shift+Delete,
// Ctrl+Insert and Shift+Insert send them to the edit itself, so a descendant can take them), the
// alignment of its window style, and the whole text selected when the keyboard enters it.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

#include "vcl/WinControl.h"

class QLineEdit;

namespace vcl {

// The edit's window styles: its alignment.
constexpr std::uint32_t ES_LEFT = 0x0000;
constexpr std::uint32_t ES_CENTER = 0x0001;
constexpr std::uint32_t ES_RIGHT = 0x0002;

class TCustomEdit : public TWinControl {
 public:
  explicit TCustomEdit(rtl::TComponent* AOwner);

  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override;

  // Setting a different text is a change by the program: Change runs (an exception in it goes to
  // the caller), Modified becomes false.
  virtual std::string Text() const;
  virtual void SetText(const std::string& Value);
  // The most characters the user can enter; 0 for no limit.
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int Value);
  bool ReadOnly() const;
  void SetReadOnly(bool Value);
  // Whether the whole text is selected when the focus comes by the keyboard or by code.
  bool AutoSelect() const { return autoSelect_; }
  void SetAutoSelect(bool Value) { autoSelect_ = Value; }
  // The user changed the text since the program last set it.
  bool Modified() const { return modified_; }
  void SetModified(bool Value) { modified_ = Value; }

  // The selection; without one, SelStart is the caret's place and SelLength 0.
  int SelStart() const;
  void SetSelStart(int Value);
  int SelLength() const;
  void SetSelLength(int Value);
  std::string SelText() const;
  void SelectAll();
  // Perform WM_CUT, WM_COPY and WM_PASTE.
  void CutToClipboard();
  void CopyToClipboard();
  void PasteFromClipboard();

  rtl::TNotifyEvent OnChange;

  void WndProc(TMessage& Message) override;

 protected:
  // Fires OnChange.
  virtual void Change();
  void CreateParams(TCreateParams& Params) override;
  void CreateWindowHandle(const TCreateParams& Params) override;
  void DefaultHandler(TMessage& Message) override;
  QPalette::ColorRole BackgroundRole() const override { return QPalette::Base; }

  // Gives the widget the limit of MaxLength.
  virtual void LimitText();

  QLineEdit& LineEdit() const;
  // Puts Text into the widget with the caret at Caret (-1: the end), as the user's change or the
  // program's.
  void ReplaceText(const std::string& Text, int Caret, bool ByUser);

 private:
  void TextChanged();
  // Runs the widget's own editing: what it changes, the user changed.
  template <typename Step>
  void UserEdit(Step&& step);

  int maxLength_ = 0;
  bool autoSelect_ = true;
  bool modified_ = false;
  int userEditing_ = 0;
  // Set while the program changes the text: where a failure of Change goes.
  std::exception_ptr* changeFailure_ = nullptr;
};

class TEdit : public TCustomEdit {
 public:
  explicit TEdit(rtl::TComponent* AOwner) : TCustomEdit(AOwner) {}

  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override;
};

}  // namespace vcl
