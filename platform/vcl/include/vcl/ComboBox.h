// TCustomComboBox and TComboBox: a drop-down list over a Qt combo box, with an edit of its own
// (csDropDown) or without (csDropDownList). ItemIndex goes through the control's message handling
// as CB_GETCURSEL and CB_SETCURSEL, so that a descendant sees every selection made by the
// program; the user's pick runs Click and then Change, the user's typing Change, and opening the
// list DropDown (OnDropDown).
#pragma once

#include <memory>
#include <string>

#include "rtl/Strings.h"
#include "rtl/TypeInfo.h"
#include "vcl/WinControl.h"

class QComboBox;

namespace vcl {

namespace detail {
class ItemStrings;
}

enum TComboBoxStyle : unsigned char { csDropDown, csDropDownList };

class TCustomComboBox : public TWinControl {
 public:
  explicit TCustomComboBox(rtl::TComponent* AOwner);
  ~TCustomComboBox() override;

  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override;

  // The lines and their objects (not owned by the box).
  rtl::TStrings* Items() const;
  // -1 when no line is selected.
  int ItemIndex();
  void SetItemIndex(int Value);
  TComboBoxStyle Style() const { return style_; }
  void SetStyle(TComboBoxStyle Value);
  // The edit's text (csDropDown) or the selected line (csDropDownList, where setting a text
  // selects the line of that text, without regard to case, or none).
  std::string Text() const;
  void SetText(const std::string& Value);
  // Keeps the lines in order.
  bool Sorted() const { return sorted_; }
  void SetSorted(bool Value);
  // The height of a line of the open list, in pixels.
  int ItemHeight() const { return itemHeight_; }
  void SetItemHeight(int Value);
  // The lines the open list shows at once.
  int DropDownCount() const { return dropDownCount_; }
  void SetDropDownCount(int Value);
  // The most characters the user can type into the edit; 0 for no limit.
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int Value);
  bool DroppedDown() const;

  rtl::TNotifyEvent OnChange;
  rtl::TNotifyEvent OnDropDown;

 protected:
  // Fires OnChange.
  virtual void Change();
  // The list is about to open: fires OnDropDown.
  virtual void DropDown();
  void DefaultHandler(TMessage& Message) override;

 private:
  QComboBox& Combo() const;
  void ApplyMaxLength();
  // Runs a change made by the program: the widget's signals of it are no user action.
  template <typename Step>
  void ByProgram(Step&& step);

  std::unique_ptr<detail::ItemStrings> items_;
  TComboBoxStyle style_ = csDropDown;
  bool sorted_ = false;
  int dropDownCount_ = 8;
  int itemHeight_ = 13;
  int maxLength_ = 0;
  int programChanges_ = 0;
};

class TComboBox : public TCustomComboBox {
 public:
  explicit TComboBox(rtl::TComponent* AOwner) : TCustomComboBox(AOwner) {}

  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override;
};

}  // namespace vcl

template <>
const rtl::TEnumInfo& rtl::EnumInfo<vcl::TComboBoxStyle>();
