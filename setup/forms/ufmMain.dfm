object fmMain: TfmMain
  Left = 192
  Top = 107
  BorderIcons = [biSystemMenu]
  BorderStyle = bsSingle
  Caption = 'fmMain'
  ClientHeight = 135
  ClientWidth = 461
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Position = poScreenCenter
  OnCreate = FormCreate
  object ListView_TelepitettProgramok: TListView
    Left = 16
    Top = 24
    Width = 217
    Height = 89
    Columns = <
      item
        Caption = 'Elérési út'
        Width = 80
      end
      item
        Caption = 'Verzió'
        Width = 90
      end>
    GridLines = True
    ReadOnly = True
    RowSelect = True
    TabOrder = 0
    ViewStyle = vsReport
  end
  object SpeedButton_Start: TSpeedButton
    Left = 312
    Top = 24
    Width = 113
    Height = 33
    Caption = '&START'
    Flat = True
    NumGlyphs = 2
    OnClick = SpeedButton_StartClick
  end
  object Label1: TLabel
    Left = 16
    Top = 8
    Width = 143
    Height = 13
    Caption = 'Jelenlegi programverziók'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object SpeedButton_Cancel: TSpeedButton
    Left = 312
    Top = 72
    Width = 113
    Height = 33
    Caption = '&Mégsem'
    Flat = True
    NumGlyphs = 2
    OnClick = SpeedButton_CancelClick
  end
  object ProgressBar: TProgressBar
    Left = 16
    Top = 119
    Width = 409
    Height = 10
    Min = 0
    Max = 0
    Step = 1
    Smooth = True
    TabOrder = 1
    Visible = False
  end
  object SpeedButton_Close: TSpeedButton
    Left = 312
    Top = 72
    Width = 113
    Height = 33
    Caption = '&Bezárás'
    Flat = True
    NumGlyphs = 2
    Visible = False
    OnClick = SpeedButton_CloseClick
  end
end
