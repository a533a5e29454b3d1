object PagesForm: TPagesForm
  Left = 100
  Top = 100
  Width = 640
  Height = 480
  Caption = 'Pages'
  OnCreate = FormCreate
  object Toolbar: TPanel
    Left = 0
    Top = 0
    Width = 632
    Height = 36
    Align = alTop
    object ArrangeButton: TButton
      Left = 8
      Top = 6
      Width = 110
      Height = 25
      Caption = 'Arrangement'
      OnClick = ArrangeButtonClick
    end
    object StatusLabel: TLabel
      Left = 130
      Top = 12
      Width = 200
      Height = 13
      Caption = 'No pages'
    end
  end
  object Box: TOutBox
    Left = 0
    Top = 36
    Width = 632
    Height = 417
    Align = alClient
    PaginaLarghezza = 60
    PaginaAltezza = 80
    Dimensione_Sx = 100
    OnChangePage = BoxChangePage
  end
end
