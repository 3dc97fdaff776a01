inherited Form: TForm
  Caption = 'Sz'#246'veg' + 'folytat'#225's'
  Font.Style = [fsBold, fsItalic]
  Width = -12
  Ratio = 1.5E3
  Lines.Strings = (
    'one'
    'two')
  Columns = <
    item
      Width = 3
    end>
  Data = {0A0B}
end
