object fmVORAXGridSetup: TfmVORAXGridSetup
  Left = 300
  Top = 200
  ActiveControl = ListBox_Visible
  BorderStyle = bsToolWindow
  Caption = 'Regiszter beállításai'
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
  OnShow = FormShow
  object ListBox_Unvisible: TListBox
    Left = 262
    Top = 7
    Width = 209
    Height = 202
    DragMode = dmAutomatic
    ItemHeight = 13
    MultiSelect = True
    TabOrder = 1
    OnDblClick = ListBox_UnvisibleDblClick
    OnDragDrop = ListBox_UnvisibleDragDrop
    OnDragOver = ListBox_UnvisibleDragOver
    OnStartDrag = ListBox_UnvisibleStartDrag
  end
  object ListBox_Visible: TListBox
    Left = 6
    Top = 7
    Width = 209
    Height = 202
    DragMode = dmAutomatic
    ItemHeight = 13
    MultiSelect = True
    TabOrder = 0
    OnDblClick = ListBox_VisibleDblClick
    OnDragDrop = ListBox_VisibleDragDrop
    OnDragOver = ListBox_VisibleDragOver
    OnStartDrag = ListBox_VisibleStartDrag
  end
  object SpeedButton_AddToUnvis: TSpeedButton
    Left = 227
    Top = 88
    Width = 23
    Height = 22
    Flat = True
    NumGlyphs = 2
    OnClick = SpeedButton_AddToUnvisClick
  end
  object SpeedButton_AddToVis: TSpeedButton
    Left = 227
    Top = 112
    Width = 23
    Height = 22
    Flat = True
    NumGlyphs = 2
    OnClick = SpeedButton_AddToVisClick
  end
  object Bevel1: TBevel
    Left = 0
    Top = 210
    Width = 477
    Height = 6
    Shape = bsBottomLine
  end
  object BitBtn1: TBitBtn
    Left = 290
    Top = 220
    Width = 90
    Height = 25
    Caption = '&Rendben'
    Default = True
    ModalResult = 1
    TabOrder = 2
  end
  object BitBtn2: TBitBtn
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
