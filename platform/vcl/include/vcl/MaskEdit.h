// TCustomMaskEdit and TMaskEdit: an edit whose text follows an edit mask (vcl/EditMask.h). With a
// mask the edit types over the positions (literals are skipped, a character the position does not
// take is refused), Backspace and Delete empty positions, cut and paste keep the mask, and leaving
// a modified edit whose required positions are not all filled raises EDBEditError and keeps the
// focus. With or without a mask, Reset (Esc with a mask) returns the text to what it was before the
// current modification: when the focus came or the program last set the text.
#pragma once

#include <string>

#include "rtl/Exceptions.h"
#include "vcl/Edit.h"
#include "vcl/EditMask.h"

namespace vcl {

// The masked edit's invalid input.
class EDBEditError : public rtl::Exception {
 public:
  using rtl::Exception::Exception;
};

class TCustomMaskEdit : public TCustomEdit {
 public:
  explicit TCustomMaskEdit(rtl::TComponent* AOwner) : TCustomEdit(AOwner) {}

  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override;

  // "mask;save;blank"; a new mask lays the current Text out in it.
  const std::string& EditMask() const { return editMask_; }
  void SetEditMask(const std::string& Value);
  bool IsMasked() const { return !mask_.Empty(); }
  // The text as it stands in the edit, literals and blanks included.
  std::string EditText() const;
  void SetEditText(const std::string& Value);
  // The text as the mask gives it (literals kept or not, blanks as spaces); without a mask, the
  // edit's text.
  std::string Text() const override;
  void SetText(const std::string& Value) override;

  // Back to the text before the current modification, when the text was modified.
  void Reset();
  // Raises EDBEditError when a modified masked text leaves a required position empty, with the
  // caret put there.
  void ValidateEdit();

  void WndProc(TMessage& Message) override;

 protected:
  // With a mask, the editing keys (arrows, Home, End, Delete) and the typed characters (Backspace,
  // Esc and printable ones) are the mask's, after OnKeyDown and OnKeyPress; Ctrl+X, Ctrl+C and
  // Ctrl+V go on to the clipboard messages.
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(char& Key) override;
  void LimitText() override;

 private:
  void Type(char Char);
  void DeleteBack();
  void DeleteForward();
  void Paste(const std::string& Text);
  // Empties the input positions of the selection and puts the caret at its start; false without
  // a selection.
  bool ClearSelection(std::string& EditText, int& Caret) const;
  // The new edit text with the caret, as the user's change.
  void Edited(const std::string& EditText, int Caret);
  void ProgramText(const std::string& EditText);

  std::string editMask_;
  TEditMask mask_;
  std::string oldValue_;
};

class TMaskEdit : public TCustomMaskEdit {
 public:
  explicit TMaskEdit(rtl::TComponent* AOwner) : TCustomMaskEdit(AOwner) {}

  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override;
};

}  // namespace vcl
