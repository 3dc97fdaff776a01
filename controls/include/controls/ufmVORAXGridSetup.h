// The column-setup dialog of the data grid, read from its own form resource: the grid's visible
// columns in display order on the left, its hidden columns on the right. Columns move between the
// lists by the arrow buttons, a double click or a drag, and are reordered by a drop on the
// visible list; OK writes the lists back into the records the grid filled. TVORAXGrid::ColumnsSetup
// makes, shows and frees it.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "vcl/Bevel.h"
#include "vcl/Button.h"
#include "vcl/Dragging.h"
#include "vcl/Form.h"
#include "vcl/ListBox.h"
#include "vcl/SpeedButton.h"

namespace vorax {

// One column of the grid, as the dialog shows it and hands it back.
class TColDesc : public rtl::TObject {
 public:
  TColDesc(int AIndex, std::string ACaption, bool AVisible)
      : Index(AIndex), Caption(std::move(ACaption)), Visible(AVisible) {}

  // -1 when made; after OK the column's position among the visible columns, -1 for a hidden one.
  int Index;
  // The column's DisplayLabel.
  std::string Caption;
  // The column's Visible when made; after OK whether it stands in the visible list.
  bool Visible;
};

class TfmVORAXGridSetup : public vcl::TForm {
 public:
  explicit TfmVORAXGridSetup(rtl::TComponent* AOwner) : TForm(AOwner) {}

  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override;

  // The dialog made from its form resource, owned by AOwner.
  static TfmVORAXGridSetup* Create(rtl::TComponent* AOwner);

  vcl::TListBox* ListBox_Unvisible = nullptr;
  vcl::TListBox* ListBox_Visible = nullptr;
  vcl::TSpeedButton* SpeedButton_AddToUnvis = nullptr;
  vcl::TSpeedButton* SpeedButton_AddToVis = nullptr;
  vcl::TBevel* Bevel1 = nullptr;
  vcl::TBitBtn* BitBtn1 = nullptr;
  vcl::TBitBtn* BitBtn2 = nullptr;
  // Filled by the grid before the dialog is shown, in the order of its columns; the list items
  // point to them.
  std::vector<std::unique_ptr<TColDesc>> ColDescs;

  // Each record's caption into the visible or the hidden list, in the records' order.
  void FormShow(rtl::TObject* Sender);
  // Every way of closing, Cancel and the close box too, is refused while no column is visible.
  void FormCloseQuery(rtl::TObject* Sender, bool& CanClose);
  // After OK the records take the lists: Visible and the visible position, or -1.
  void FormClose(rtl::TObject* Sender, vcl::TCloseAction& Action);
  void SpeedButton_AddToVisClick(rtl::TObject* Sender);
  void SpeedButton_AddToUnvisClick(rtl::TObject* Sender);
  void ListBox_UnvisibleDblClick(rtl::TObject* Sender);
  void ListBox_VisibleDblClick(rtl::TObject* Sender);
  // The drag cursor tells one column from several.
  void ListBox_VisibleStartDrag(rtl::TObject* Sender, vcl::TDragObject*& DragObject);
  void ListBox_UnvisibleStartDrag(rtl::TObject* Sender, vcl::TDragObject*& DragObject);
  // The visible list takes drags from both lists, the hidden list only from the visible one.
  void ListBox_VisibleDragOver(rtl::TObject* Sender, rtl::TObject* Source, int X, int Y, vcl::TDragState State,
                               bool& Accept);
  void ListBox_UnvisibleDragOver(rtl::TObject* Sender, rtl::TObject* Source, int X, int Y, vcl::TDragState State,
                                 bool& Accept);
  void ListBox_UnvisibleDragDrop(rtl::TObject* Sender, rtl::TObject* Source, int X, int Y);
  // From the hidden list: appended at the end; from itself: the selected columns go to the one
  // under the drop point.
  void ListBox_VisibleDragDrop(rtl::TObject* Sender, rtl::TObject* Source, int X, int Y);

  // The selected columns (or, with at most one selected, the one with the focus frame) move to
  // the end of the other list.
  void MoveToVisible();
  void MoveToUnvisible();

 protected:
  // Gives the arrow buttons their glyphs, which the resource cannot carry.
  void Loaded() override;

 private:
  static void MoveItems(vcl::TListBox& Source, vcl::TListBox& Target);
  void ReorderVisible(int X, int Y);
};

}  // namespace vorax
