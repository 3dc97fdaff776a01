object fmBrowse: TfmBrowse
  Left = 120
  Top = 80
  BorderStyle = bsSizeable
  Caption = 'Tarvik Raktár – Cikkek'
  ClientHeight = 520
  ClientWidth = 760
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Position = poDesktopCenter
  object dbRaktar: TVORAXDatabase
    AliasName = 'LocalServer'
  end
  object qyCikk: TVORAXQuery
    AutoEdit = True
    Database = dbRaktar
    PrimaryKey = 'Azonosito'
    SearchField = 'Megnevezes'
    SearchDirection = sdAscending
    SQL.Strings = (
      'SELECT Azonosito, Cikkszam, Megnevezes, Egysegar, Felvetel, Keszleten'
      'FROM Cikk')
  end
  object lbKereses: TLabel
    Left = 8
    Top = 12
    Width = 48
    Height = 13
    Caption = 'Keresés:'
  end
  object seKereso: TVORAXSearchEdit
    Left = 60
    Top = 8
    Width = 220
    Height = 21
    Dataset = qyCikk
    EnableMoving = True
    TabOrder = 0
  end
  object lbSorrend: TLabel
    Left = 296
    Top = 12
    Width = 48
    Height = 13
    Caption = 'Sorrend:'
  end
  object icSorrend: TVORAXIndexChange
    Left = 348
    Top = 8
    Width = 196
    Height = 21
    Dataset = qyCikk
    Items.Strings = (
      'Megnevezés szerint'
      'Cikkszám szerint'
      'Egységár szerint, csökkenő'
      'Felvétel szerint')
    IndexItems.Strings = (
      'Megnevezes'
      'Cikkszam'
      'Egysegar'
      'Felvetel')
    IndexDirections.Strings = (
      'A'
      'A'
      'D'
      'A')
    TabOrder = 1
  end
  object nvCikk: TVORAXNavigator
    Left = 560
    Top = 6
    Width = 192
    Height = 25
    Dataset = qyCikk
  end
  object grCikk: TVORAXGrid
    Left = 8
    Top = 40
    Width = 744
    Height = 368
    AllowRightClickToSetup = True
    Columns = <
      item
        DisplayLabel = 'Cikkszám'
        FieldName = 'Cikkszam'
        Width = 90
      end
      item
        DisplayLabel = 'Megnevezés'
        FieldName = 'Megnevezes'
        Width = 300
      end
      item
        Alignment = faRight
        DisplayLabel = 'Egységár'
        DisplayMask = '#,##0.0'
        FieldName = 'Egysegar'
        Width = 100
      end
      item
        DisplayLabel = 'Felvétel'
        FieldName = 'Felvetel'
        Width = 100
      end
      item
        Check.CheckColumn = True
        Check.ValueChecked = '1'
        Check.ValueUnchecked = '0'
        DisplayLabel = 'Készleten'
        FieldName = 'Keszleten'
        Width = 70
      end>
    Dataset = qyCikk
    NULLVisible = True
    TabOrder = 2
  end
  object lbCikkszam: TLabel
    Left = 8
    Top = 424
    Width = 52
    Height = 13
    Caption = 'Cikkszám:'
  end
  object edCikkszam: TVORAXEdit
    Left = 96
    Top = 420
    Width = 120
    Height = 21
    Dataset = qyCikk
    FieldName = 'Cikkszam'
    TabOrder = 3
  end
  object lbMegnevezes: TLabel
    Left = 8
    Top = 452
    Width = 68
    Height = 13
    Caption = 'Megnevezés:'
  end
  object edMegnevezes: TVORAXEdit
    Left = 96
    Top = 448
    Width = 360
    Height = 21
    Dataset = qyCikk
    FieldName = 'Megnevezes'
    TabOrder = 4
  end
  object lbEgysegar: TLabel
    Left = 8
    Top = 480
    Width = 52
    Height = 13
    Caption = 'Egységár:'
  end
  object edEgysegar: TVORAXEdit
    Left = 96
    Top = 476
    Width = 120
    Height = 21
    Alignment = taRightJustify
    Dataset = qyCikk
    FieldName = 'Egysegar'
    TabOrder = 5
  end
  object lbFelvetel: TLabel
    Left = 240
    Top = 480
    Width = 48
    Height = 13
    Caption = 'Felvétel:'
  end
  object edFelvetel: TVORAXEdit
    Left = 296
    Top = 476
    Width = 120
    Height = 21
    Dataset = qyCikk
    FieldName = 'Felvetel'
    TabOrder = 6
  end
end
