/*
 * Lets the user choose which grid columns are shown, and in which order, by moving captions
 * between two list boxes. Showing the form fills the lists from ColDescs, and each line carries
 * the pointer of its TColDesc as its object. Buttons, double clicks and drops then move lines with
 * caption and pointer together, while the descriptions themselves stay untouched. Only a close
 * with mrOk writes the lists back into Visible and Index. ColDescs owns the descriptions and the
 * lists merely borrow them, so its elements must live until the form has closed.
 */
#include "controls/ufmVORAXGridSetup.h"

#include "rtl/ClassBuilder.h"
#include "rtl/Cp1250.h"
#include "vcl/Create.h"
#include "vcl/Cursors.h"
#include "vcl/Dialogs.h"

namespace vorax {

// The dialog's form resource (forms/ufmVORAXGridSetup.dfm), compiled in.
void RegisterGridSetupForm();

const rtl::TClassInfo& TfmVORAXGridSetup::StaticClass() {
  using T = TfmVORAXGridSetup;
  // The form resource binds controls and handlers by these strings, so renaming one here needs the
  // same change in the resource.
  static const rtl::TClassInfo info = rtl::TClassBuilder<T, vcl::TForm>("TfmVORAXGridSetup")
                                          .Field("ListBox_Unvisible", &T::ListBox_Unvisible)
                                          .Field("ListBox_Visible", &T::ListBox_Visible)
                                          .Field("SpeedButton_AddToUnvis", &T::SpeedButton_AddToUnvis)
                                          .Field("SpeedButton_AddToVis", &T::SpeedButton_AddToVis)
                                          .Field("Bevel1", &T::Bevel1)
                                          .Field("BitBtn1", &T::BitBtn1)
                                          .Field("BitBtn2", &T::BitBtn2)
                                          .Method("FormShow", &T::FormShow)
                                          .Method("FormCloseQuery", &T::FormCloseQuery)
                                          .Method("FormClose", &T::FormClose)
                                          .Method("SpeedButton_AddToVisClick", &T::SpeedButton_AddToVisClick)
                                          .Method("SpeedButton_AddToUnvisClick", &T::SpeedButton_AddToUnvisClick)
                                          .Method("ListBox_UnvisibleDblClick", &T::ListBox_UnvisibleDblClick)
                                          .Method("ListBox_VisibleDblClick", &T::ListBox_VisibleDblClick)
                                          .Method("ListBox_VisibleStartDrag", &T::ListBox_VisibleStartDrag)
                                          .Method("ListBox_UnvisibleStartDrag", &T::ListBox_UnvisibleStartDrag)
                                          .Method("ListBox_VisibleDragOver", &T::ListBox_VisibleDragOver)
                                          .Method("ListBox_UnvisibleDragOver", &T::ListBox_UnvisibleDragOver)
                                          .Method("ListBox_UnvisibleDragDrop", &T::ListBox_UnvisibleDragDrop)
                                          .Method("ListBox_VisibleDragDrop", &T::ListBox_VisibleDragDrop)
                                          .Build();
  return info;
}

const rtl::TClassInfo& TfmVORAXGridSetup::ClassType() const { return StaticClass(); }

TfmVORAXGridSetup* TfmVORAXGridSetup::Create(rtl::TComponent* AOwner) {
  // The comma expression runs the registration once, on the first call, and so before vcl::Create
  // needs the resource.
  static const bool registered = (RegisterGridSetupForm(), true);
  (void)registered;
  return vcl::Create<TfmVORAXGridSetup>(AOwner);
}

// The button fields are filled while the form is loaded, so their glyphs can be set here but not
// in a constructor.
void TfmVORAXGridSetup::Loaded() {
  TForm::Loaded();
  SpeedButton_AddToUnvis->Glyph()->LoadFromResourceName("VORAX_ARROW_RIGHT");
  SpeedButton_AddToVis->Glyph()->LoadFromResourceName("VORAX_ARROW_LEFT");
}

void TfmVORAXGridSetup::FormShow(rtl::TObject*) {
  // Lines are added in the order of ColDescs; Index is not consulted, so the caller's order is the
  // one handed to the lists.
  for (const std::unique_ptr<TColDesc>& desc : ColDescs) {
    (desc->Visible ? ListBox_Visible : ListBox_Unvisible)->Items()->AddObject(desc->Caption, desc.get());
  }
}

void TfmVORAXGridSetup::FormCloseQuery(rtl::TObject*, bool& CanClose) {
  // ModalResult is not looked at, so an empty visible list holds the form open whichever button
  // was pressed.
  if (ListBox_Visible->Items()->Count() > 0) return;
  CanClose = false;
  vcl::MessageDlg(rtl::W("Egy oszlop megadása mindenképpen kötelező!"), vcl::mtWarning, {vcl::mbOK}, 0);
}

// Writes the result back. A move takes a line out of one list as it enters the other, so the two
// loops together reach each description once. With Nev and ID visible and Kod hidden, Nev gets
// Index 0, ID gets 1 and Kod gets -1.
void TfmVORAXGridSetup::FormClose(rtl::TObject*, vcl::TCloseAction&) {
  // With another result the descriptions keep their old values, so cancelling has nothing to undo.
  if (ModalResult() != vcl::mrOk) return;
  const rtl::TStrings& visible = *ListBox_Visible->Items();
  for (int position = 0; position < visible.Count(); ++position) {
    // The cast holds because FormShow stores only TColDesc pointers and each move carries the
    // pointer along with the caption.
    auto* desc = static_cast<TColDesc*>(visible.Objects(position));
    desc->Visible = true;
    desc->Index = position;
  }
  const rtl::TStrings& hidden = *ListBox_Unvisible->Items();
  for (int position = 0; position < hidden.Count(); ++position) {
    auto* desc = static_cast<TColDesc*>(hidden.Objects(position));
    desc->Visible = false;
    desc->Index = -1;
  }
}

void TfmVORAXGridSetup::SpeedButton_AddToVisClick(rtl::TObject*) { MoveToVisible(); }
void TfmVORAXGridSetup::SpeedButton_AddToUnvisClick(rtl::TObject*) { MoveToUnvisible(); }
void TfmVORAXGridSetup::ListBox_UnvisibleDblClick(rtl::TObject*) { MoveToVisible(); }
void TfmVORAXGridSetup::ListBox_VisibleDblClick(rtl::TObject*) { MoveToUnvisible(); }

namespace {

// crDrag for one selected column, crMultiDrag for several; without a selection the cursor stays.
void ShowDragCount(vcl::TListBox& List) {
  const int selected = List.SelCount();
  if (selected == 1) List.SetDragCursor(vcl::crDrag);
  if (selected >= 2) List.SetDragCursor(vcl::crMultiDrag);
}

}  // namespace

void TfmVORAXGridSetup::ListBox_VisibleStartDrag(rtl::TObject*, vcl::TDragObject*&) { ShowDragCount(*ListBox_Visible); }

void TfmVORAXGridSetup::ListBox_UnvisibleStartDrag(rtl::TObject*, vcl::TDragObject*&) {
  ShowDragCount(*ListBox_Unvisible);
}

void TfmVORAXGridSetup::ListBox_VisibleDragOver(rtl::TObject*, rtl::TObject* Source, int, int, vcl::TDragState,
                                                bool& Accept) {
  // Lines from the hidden list are dropped here to be shown, and the list's own lines to be
  // reordered.
  Accept = Source == ListBox_Visible || Source == ListBox_Unvisible;
}

void TfmVORAXGridSetup::ListBox_UnvisibleDragOver(rtl::TObject*, rtl::TObject* Source, int, int, vcl::TDragState,
                                                  bool& Accept) {
  // The hidden list refuses its own lines: their order means nothing, as FormClose gives them all
  // the same Index.
  Accept = Source == ListBox_Visible;
}

// Source needs no check, because the drag-over handler accepts the visible list alone.
void TfmVORAXGridSetup::ListBox_UnvisibleDragDrop(rtl::TObject*, rtl::TObject*, int, int) { MoveToUnvisible(); }

void TfmVORAXGridSetup::ListBox_VisibleDragDrop(rtl::TObject*, rtl::TObject* Source, int X, int Y) {
  if (Source == ListBox_Unvisible) {
    // The drop point is not used here; columns coming from the hidden list go to the end.
    MoveToVisible();
  } else if (Source == ListBox_Visible) {
    ReorderVisible(X, Y);
  }
}

void TfmVORAXGridSetup::MoveToVisible() { MoveItems(*ListBox_Unvisible, *ListBox_Visible); }
void TfmVORAXGridSetup::MoveToUnvisible() { MoveItems(*ListBox_Visible, *ListBox_Unvisible); }

// Moves the selected lines to the end of Target in their present order. With A, B, C, D and a
// selection of B and D, the scan skips A, moves B, finds C at the same position and skips it, then
// moves D, so Target receives B, D.
void TfmVORAXGridSetup::MoveItems(vcl::TListBox& Source, vcl::TListBox& Target) {
  rtl::TStrings& from = *Source.Items();
  if (from.Count() == 0) return;
  // With no selection at all the line with the focus frame still moves, so a button press has an
  // effect without one.
  if (Source.SelCount() <= 1) {
    const int current = Source.ItemIndex();
    // A list whose focus frame went with the lines it lost has no current line to move.
    if (current < 0) return;
    // The line is added before it is deleted, since after the deletion the same position names
    // another line.
    Target.Items()->AddObject(from.Get(current), from.Objects(current));
    from.Delete(current);
    return;
  }
  // The scan stays where a moved line was: that place now holds the next line.
  for (int position = 0; position < from.Count();) {
    if (!Source.Selected(position)) {
      ++position;
      continue;
    }
    Target.Items()->AddObject(from.Get(position), from.Objects(position));
    from.Delete(position);
  }
}

// Places the selected lines at the line under the drop point. With A to E, and D and E dropped on
// B, E is inserted at 1 and D is then found at 4 and inserted at 1 too, giving A, D, E, B, C.
void TfmVORAXGridSetup::ReorderVisible(int X, int Y) {
  // The true asks for an existing line only, so a drop below the last one gives -1 and changes
  // nothing.
  const int at = ListBox_Visible->ItemAtPos({X, Y}, true);
  if (at < 0) return;
  rtl::TStrings& items = *ListBox_Visible->Items();
  // From the last line up. A moved line loses its selection, so every step either moves the scan
  // up or leaves one selected line fewer, and the scan ends.
  for (int position = items.Count() - 1; position >= 0;) {
    // The line at the drop point stays put even when selected, as moving it onto itself would
    // achieve nothing.
    if (!ListBox_Visible->Selected(position) || position == at) {
      --position;
      continue;
    }
    // Caption and object are taken out first, because Delete removes both from the list.
    const std::string caption = items.Get(position);
    rtl::TObject* desc = items.Objects(position);
    items.Delete(position);
    // A line from above the drop point lands behind the line it was dropped on, since the deletion
    // shifted that one up: A dropped on C in A, B, C gives B, C, A.
    items.InsertObject(at, caption, desc);
  }
}

}  // namespace vorax
