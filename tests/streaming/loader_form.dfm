object LoaderForm: TLoaderForm
  Left = 147
  Top = 120
  Width = 435
  Height = 300
  Caption = 'Loader'
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  PixelsPerInch = 96
  OnCreate = FormCreate
  OnResize = FormResize
  TextHeight = 13
  object Probe1: TProbe
    Left = 0
    Top = 41
    Width = 427
    Height = 232
    Align = alClient
    Caption = 'Probe1'
    ParentColor = True
    TabOrder = 0
    OnResize = Probe1Resize
    PageHeight = 93
    Mode = 1
    Size = 100
    object Box1: TScrollBox
      Left = 200
      Top = 20
      Width = 150
      Height = 100
      BorderStyle = bsNone
      Color = clAppWorkSpace
      HorzScrollBar.Increment = 16
      TabOrder = 0
      object Shape2: TShape
        Left = 10
        Top = 10
        Width = 40
        Height = 30
        Shape = stRoundRect
      end
    end
  end
  object Panel1: TPanel
    Left = 0
    Top = 0
    Width = 427
    Height = 41
    Align = alTop
    Caption = 'Panel1'
    Color = clRed
    TabOrder = 1
    OnClick = Panel1Click
    OnMouseDown = Panel1MouseDown
    object Image1: TImage
      Left = 8
      Top = 8
      Width = 8
      Height = 6
      AutoSize = True
      Picture.Data = {
        07544269746D617056000000424D56000000000000003E000000280000000800
        0000060000000100010000000000180000000000000000000000000000000000
        000000000000FFFFFF00000000007E0000007E0000007E0000007E0000000000
        0000}
    end
    object Shape1: TShape
      Left = 300
      Top = 8
      Width = 25
      Height = 25
      Brush.Color = clYellow
      Pen.Color = clBlue
      Shape = stCircle
    end
  end
  object Helper1: TComponent
    Tag = 7
  end
end
