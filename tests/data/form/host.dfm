object HostForm: THostForm
  Left = 10
  Top = 10
  Width = 360
  Height = 150
  Caption = 'Host'
  TextHeight = 13
  inline Home: TAddressFrame
    Left = 8
    Top = 8
  end
  inline Work: TAddressFrame
    Left = 180
    Top = 8
    inherited Street: TLabel
      Caption = 'Office'
    end
  end
end
