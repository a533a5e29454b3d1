inherited ChildForm: TChildForm
  Caption = 'Child'
  inherited Title: TLabel
    Caption = 'Child title'
  end
  object ExtraButton: TButton
    Left = 100
    Top = 40
    Width = 75
    Height = 25
    Caption = 'Extra'
    TabOrder = 1
  end
end
