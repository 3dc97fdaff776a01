// TCustomListBox and TListBox: a list of lines, each with an object, over a Qt list widget. With
// MultiSelect several lines are selected the Windows way (a click selects one, Ctrl+click adds or
// takes away, Shift+click selects a range); ItemIndex is the line with the focus frame, in a
// multi-select list the one clicked last, selected or not (the first line until one is clicked). Every line is ItemHeight pixels high.
// With DragMode dmAutomatic a press on a selected line of a multi-select list begins a drag of the
// selection without changing it; any other press selects as usual and then begins a drag (unless
// Ctrl or Shift extend the selection); the drag follows the mouse once it moved DragThreshold
// pixels.
#pragma once

#include <memory>

#include "rtl/Strings.h"
#include "vcl/WinControl.h"

class QListWidget;

namespace vcl {

namespace detail {
class ItemStrings;
}

class TCustomListBox : public TWinControl {
 public:
  explicit TCustomListBox(rtl::TComponent* AOwner);
  ~TCustomListBox() override;

  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override;

  // The lines and their objects (not owned by the list).
  rtl::TStrings* Items() const;
  void Clear();
  bool MultiSelect() const { return multiSelect_; }
  void SetMultiSelect(bool Value);
  bool Selected(int Index) const;
  void SetSelected(int Index, bool Value);
  int SelCount() const;
  // -1 when no line has the focus frame. Setting it selects the line in a single-select list and
  // only moves the frame in a multi-select one.
  int ItemIndex() const;
  void SetItemIndex(int Value);
  int ItemHeight() const { return itemHeight_; }
  void SetItemHeight(int Value);
  // The line at a point of the client area: -1 below the last one when Existing, Count otherwise.
  int ItemAtPos(const TPoint& Pos, bool Existing) const;
  // The place of a line in the client area.
  TRect ItemRect(int Index) const;
  // The area inside the frame, beside the scroll bar.
  TRect ClientRect() const override;

 protected:
  void ButtonPressed(TMouseButton Button, TShiftState Shift, int X, int Y,
                     const std::function<void()>& ListPress) override;
  void DefaultHandler(TMessage& Message) override;
  QPalette::ColorRole BackgroundRole() const override { return QPalette::Base; }

 private:
  QListWidget& List() const;
  void FrameFirstLine();
  // Shift with a click selects the lines from the anchor to Line, and only those.
  void SelectRange(int Line);
  // Runs a change of the lines or of the selection made by the program: no Click for it.
  template <typename Step>
  void ByProgram(Step&& step);

  std::unique_ptr<detail::ItemStrings> items_;
  bool multiSelect_ = false;
  int itemHeight_ = 13;
  int programChanges_ = 0;
  // The line of the last click without Shift: where a Shift+click range starts.
  int anchor_ = 0;
};

class TListBox : public TCustomListBox {
 public:
  explicit TListBox(rtl::TComponent* AOwner) : TCustomListBox(AOwner) {}

  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override;
};

}  // namespace vcl
