// A modal dialog of the tests, read from its form resource: two multi-select lists whose lines
// (each with a record) move between them by dragging, by double clicks and by the arrow buttons,
// and are put in order by dragging within the first list; OK and Cancel buttons; a close is
// refused while the first list is empty.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "vcl/Bevel.h"
#include "vcl/Button.h"
#include "vcl/Form.h"
#include "vcl/ListBox.h"
#include "vcl/SpeedButton.h"

namespace vcl::testing {

// The record a line stands for.
struct TLineRecord : rtl::TObject {
  explicit TLineRecord(std::string Name) : name(std::move(Name)) {}
  std::string name;
};

class TPickDialog : public TForm {
 public:
  explicit TPickDialog(rtl::TComponent* AOwner) : TForm(AOwner) {}
  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override;

  TListBox* ListChosen = nullptr;
  TListBox* ListOther = nullptr;
  TSpeedButton* ButtonToOther = nullptr;
  TSpeedButton* ButtonToChosen = nullptr;
  TBevel* Bevel = nullptr;
  TBitBtn* ButtonOk = nullptr;
  TBitBtn* ButtonCancel = nullptr;

  // Filled before the dialog is shown; FormShow puts them into the lists.
  std::vector<std::unique_ptr<TLineRecord>> records;
  std::vector<bool> chosen;
  // What the handlers saw: the lines of the first list when the dialog closed with OK, the
  // warnings shown, the drag cursor set at the start of a drag.
  std::vector<std::string> closedWith;
  int shows = 0;
  TCursor startCursor = crDefault;
  // Called by FormDestroy with the number of lines the first list still holds.
  std::function<void(int)> onDestroyed;

  void FormShow(rtl::TObject* Sender);
  void FormCloseQuery(rtl::TObject* Sender, bool& CanClose);
  void FormClose(rtl::TObject* Sender, TCloseAction& Action);
  void FormDestroy(rtl::TObject* Sender);
  void ListStartDrag(rtl::TObject* Sender, TDragObject*& DragObject);
  void ListChosenDragOver(rtl::TObject* Sender, rtl::TObject* Source, int X, int Y, TDragState State, bool& Accept);
  void ListOtherDragOver(rtl::TObject* Sender, rtl::TObject* Source, int X, int Y, TDragState State, bool& Accept);
  void ListChosenDragDrop(rtl::TObject* Sender, rtl::TObject* Source, int X, int Y);
  void ListOtherDragDrop(rtl::TObject* Sender, rtl::TObject* Source, int X, int Y);
  void ToChosen(rtl::TObject* Sender);
  void ToOther(rtl::TObject* Sender);

 private:
  // The selected lines of From (or its focus line when none is) go to the end of To.
  static void Move(TListBox& From, TListBox& To);
};

// Registers the dialog's form resource and class.
void RegisterPickDialog();

}  // namespace vcl::testing
