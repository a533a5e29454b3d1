object BaseForm: TBaseForm
  Left = 100
  Top = 100
  Width = 320
  Height = 200
  Caption = 'Base'
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  TextHeight = 13
  object Title: TLabel
    Left = 8
    Top = 8
    Width = 120
    Height = 13
    Caption = 'Base title'
  end
  object OkButton: TButton
    Left = 8
    Top = 40
    Width = 75
    Height = 25
    Caption = 'OK'
    TabOrder = 0
  end
end
