object CheckForm: TForm
  Caption = 'Embedded'
  ClientWidth = 200
  ClientHeight = 100
  object Panel1: TPanel
    Left = 8
    Top = 8
    Width = 120
    Height = 40
    Caption = 'From the description'
  end
end
