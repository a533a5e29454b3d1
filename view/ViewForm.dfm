object ViewForm: TViewForm
  Left = 100
  Top = 80
  Width = 800
  Height = 600
  Caption = 'outbox-view'
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  KeyPreview = True
  PixelsPerInch = 96
  OnCreate = FormCreate
  OnKeyDown = FormKeyDown
  OnResize = FormResize
  TextHeight = 13
  object PageImage: TPageImage
    Left = 0
    Top = 0
    Width = 1
    Height = 1
  end
  object OutBox1: TOutBox
    Left = 0
    Top = 33
    Width = 792
    Height = 523
    Align = alClient
    Caption = 'OutBox1'
    ParentColor = True
    TabOrder = 0
    OnResize = OutBox1Resize
    OnChangePage = OutBox1ChangePage
    CurrentPage = -1
    PaginaLarghezza = 100
    PaginaAltezza = 141
    Disposizione = Verticale
    Dimensione_Sx = 140
  end
  object ToolBar: TPanel
    Left = 0
    Top = 0
    Width = 792
    Height = 33
    Align = alTop
    Caption = ''
    TabOrder = 1
    object PrevButton: TSpeedButton
      Left = 8
      Top = 4
      Width = 49
      Height = 25
      Caption = 'Prev'
      OnClick = PrevButtonClick
    end
    object NextButton: TSpeedButton
      Left = 57
      Top = 4
      Width = 49
      Height = 25
      Caption = 'Next'
      OnClick = NextButtonClick
    end
    object ArrangeButton: TSpeedButton
      Left = 114
      Top = 4
      Width = 65
      Height = 25
      Caption = 'Arrange'
      OnClick = ArrangeButtonClick
    end
    object ZoomOutButton: TSpeedButton
      Left = 187
      Top = 4
      Width = 57
      Height = 25
      Caption = 'Zoom -'
      OnClick = ZoomOutButtonClick
    end
    object ZoomInButton: TSpeedButton
      Left = 244
      Top = 4
      Width = 57
      Height = 25
      Caption = 'Zoom +'
      OnClick = ZoomInButtonClick
    end
    object FitButton: TSpeedButton
      Left = 301
      Top = 4
      Width = 65
      Height = 25
      Caption = 'Fit width'
      OnClick = FitButtonClick
    end
    object ZoomLabel: TLabel
      Left = 376
      Top = 10
      Width = 30
      Height = 13
      Caption = '100 %'
    end
  end
  object StatusBar: TPanel
    Left = 0
    Top = 556
    Width = 792
    Height = 21
    Align = alBottom
    BevelOuter = bvLowered
    Caption = ''
    TabOrder = 2
    object StatusLabel: TLabel
      Left = 6
      Top = 4
      Width = 40
      Height = 13
      Caption = 'No pages'
    end
  end
end
