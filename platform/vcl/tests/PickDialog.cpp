#include "PickDialog.h"

#include "rtl/ClassBuilder.h"
#include "rtl/Cp1250.h"
#include "vcl/Dialogs.h"
#include "vcl/FormResources.h"

namespace vcl::testing {

const rtl::TClassInfo& TPickDialog::StaticClass() {
  using T = TPickDialog;
  static const rtl::TClassInfo info = rtl::TClassBuilder<T, TForm>("TPickDialog")
                                          .Field("ListChosen", &T::ListChosen)
                                          .Field("ListOther", &T::ListOther)
                                          .Field("ButtonToOther", &T::ButtonToOther)
                                          .Field("ButtonToChosen", &T::ButtonToChosen)
                                          .Field("Bevel", &T::Bevel)
                                          .Field("ButtonOk", &T::ButtonOk)
                                          .Field("ButtonCancel", &T::ButtonCancel)
                                          .Method("FormShow", &T::FormShow)
                                          .Method("FormCloseQuery", &T::FormCloseQuery)
                                          .Method("FormClose", &T::FormClose)
                                          .Method("FormDestroy", &T::FormDestroy)
                                          .Method("ListStartDrag", &T::ListStartDrag)
                                          .Method("ListChosenDragOver", &T::ListChosenDragOver)
                                          .Method("ListOtherDragOver", &T::ListOtherDragOver)
                                          .Method("ListChosenDragDrop", &T::ListChosenDragDrop)
                                          .Method("ListOtherDragDrop", &T::ListOtherDragDrop)
                                          .Method("ToChosen", &T::ToChosen)
                                          .Method("ToOther", &T::ToOther)
                                          .Build();
  return info;
}

const rtl::TClassInfo& TPickDialog::ClassType() const { return StaticClass(); }

void TPickDialog::FormShow(rtl::TObject*) {
  ++shows;
  for (std::size_t i = 0; i < records.size(); ++i) {
    TListBox* list = chosen[i] ? ListChosen : ListOther;
    list->Items()->AddObject(records[i]->name, records[i].get());
  }
}

void TPickDialog::FormCloseQuery(rtl::TObject*, bool& CanClose) {
  if (ListChosen->Items()->Count() > 0) return;
  CanClose = false;
  MessageDlg(rtl::W("Legalább egy sort ki kell választani!"), mtWarning, {mbOK}, 0);
}

void TPickDialog::FormClose(rtl::TObject*, TCloseAction&) {
  if (ModalResult() != mrOk) return;
  for (int i = 0; i < ListChosen->Items()->Count(); ++i) {
    closedWith.push_back(static_cast<TLineRecord*>(ListChosen->Items()->Objects(i))->name);
  }
}

void TPickDialog::FormDestroy(rtl::TObject*) {
  if (onDestroyed) onDestroyed(ListChosen->Items()->Count());
  records.clear();
}

void TPickDialog::ListStartDrag(rtl::TObject* Sender, TDragObject*&) {
  auto* list = static_cast<TListBox*>(Sender);
  if (list->SelCount() == 1) list->SetDragCursor(crDrag);
  if (list->SelCount() > 1) list->SetDragCursor(crMultiDrag);
  startCursor = list->DragCursor();
}

void TPickDialog::ListChosenDragOver(rtl::TObject*, rtl::TObject* Source, int, int, TDragState, bool& Accept) {
  Accept = Source == ListChosen || Source == ListOther;
}

void TPickDialog::ListOtherDragOver(rtl::TObject*, rtl::TObject* Source, int, int, TDragState, bool& Accept) {
  Accept = Source == ListChosen;
}

void TPickDialog::ListChosenDragDrop(rtl::TObject*, rtl::TObject* Source, int X, int Y) {
  if (Source == ListOther) {
    Move(*ListOther, *ListChosen);
    return;
  }
  // Within the list: the selected lines go, in their order, to the line under the drop point.
  const int at = ListChosen->ItemAtPos({X, Y}, true);
  if (at < 0) return;
  rtl::TStrings& items = *ListChosen->Items();
  for (int i = items.Count() - 1; i >= 0;) {
    if (!ListChosen->Selected(i) || i == at) {
      --i;
      continue;
    }
    const std::string text = items.Get(i);
    rtl::TObject* record = items.Objects(i);
    items.Delete(i);
    items.InsertObject(at, text, record);
  }
}

void TPickDialog::ListOtherDragDrop(rtl::TObject*, rtl::TObject*, int, int) { Move(*ListChosen, *ListOther); }

void TPickDialog::ToChosen(rtl::TObject*) { Move(*ListOther, *ListChosen); }

void TPickDialog::ToOther(rtl::TObject*) { Move(*ListChosen, *ListOther); }

void TPickDialog::Move(TListBox& From, TListBox& To) {
  rtl::TStrings& from = *From.Items();
  if (from.Count() == 0) return;
  if (From.SelCount() <= 1) {
    const int index = From.ItemIndex();
    if (index < 0) return;
    To.Items()->AddObject(from.Get(index), from.Objects(index));
    from.Delete(index);
    return;
  }
  for (int i = 0; i < from.Count();) {
    if (!From.Selected(i)) {
      ++i;
      continue;
    }
    To.Items()->AddObject(from.Get(i), from.Objects(i));
    from.Delete(i);
  }
}

void RegisterPickDialog() {
  static const bool registered = [] {
    RegisterFormResource("TPickDialog", rtl::W(R"(object PickDialog: TPickDialog
  Left = 100
  Top = 100
  ActiveControl = ListChosen
  BorderStyle = bsToolWindow
  Caption = 'Sorok kiválasztása'
  ClientHeight = 246
  ClientWidth = 477
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Position = poDesktopCenter
  OnClose = FormClose
  OnCloseQuery = FormCloseQuery
  OnDestroy = FormDestroy
  OnShow = FormShow
  object ListOther: TListBox
    Left = 262
    Top = 7
    Width = 209
    Height = 202
    DragMode = dmAutomatic
    ItemHeight = 13
    MultiSelect = True
    TabOrder = 1
    OnDblClick = ToChosen
    OnDragDrop = ListOtherDragDrop
    OnDragOver = ListOtherDragOver
    OnStartDrag = ListStartDrag
  end
  object ListChosen: TListBox
    Left = 6
    Top = 7
    Width = 209
    Height = 202
    DragMode = dmAutomatic
    ItemHeight = 13
    MultiSelect = True
    TabOrder = 0
    OnDblClick = ToOther
    OnDragDrop = ListChosenDragDrop
    OnDragOver = ListChosenDragOver
    OnStartDrag = ListStartDrag
  end
  object ButtonToOther: TSpeedButton
    Left = 227
    Top = 88
    Width = 23
    Height = 22
    Flat = True
    OnClick = ToOther
  end
  object ButtonToChosen: TSpeedButton
    Left = 227
    Top = 112
    Width = 23
    Height = 22
    Flat = True
    OnClick = ToChosen
  end
  object Bevel: TBevel
    Left = 0
    Top = 210
    Width = 477
    Height = 6
    Shape = bsBottomLine
  end
  object ButtonOk: TBitBtn
    Left = 290
    Top = 220
    Width = 90
    Height = 25
    Caption = '&Rendben'
    Default = True
    ModalResult = 1
    TabOrder = 2
  end
  object ButtonCancel: TBitBtn
    Left = 386
    Top = 220
    Width = 90
    Height = 25
    Cancel = True
    Caption = '&Mégsem'
    ModalResult = 2
    TabOrder = 3
  end
end
)"));
    return true;
  }();
  (void)registered;
}

}  // namespace vcl::testing
