object AddressFrame: TAddressFrame
  Left = 0
  Top = 0
  Width = 150
  Height = 60
  TabOrder = 0
  object Street: TLabel
    Left = 4
    Top = 4
    Width = 60
    Height = 13
    Caption = 'Street'
  end
  object Go: TButton
    Left = 4
    Top = 24
    Width = 60
    Height = 25
    Caption = 'Go'
    TabOrder = 0
  end
end
