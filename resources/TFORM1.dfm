object Form1: TForm1
  Left = 0
  Top = 0
  Caption = 'Duzevu成绩统计_辅助工具'
  ClientHeight = 185
  ClientWidth = 362
  Color = clBtnFace
  Font.Charset = ANSI_CHARSET
  Font.Color = clWindowText
  Font.Height = -19
  Font.Name = '宋体'
  Font.Style = []
  PixelsPerInch = 96
  TextHeight = 19
  object Edit1: TEdit
    Left = 40
    Top = 56
    Width = 73
    Height = 27
    Alignment = taCenter
    Anchors = [akLeft, akTop, akRight, akBottom]
    AutoSelect = False
    AutoSize = False
    MaxLength = 4
    TabOrder = 1
    Text = '60'
  end
  object Button1: TButton
    Left = 145
    Top = 96
    Width = 75
    Height = 25
    Caption = '计算'
    TabOrder = 2
    OnClick = Button1Click
  end
  object Label1: TLabel
    Left = 40
    Top = 16
    Width = 76
    Height = 19
    Caption = '卷面成绩'
    FocusControl = Edit1
  end
  object Edit2: TEdit
    Left = 144
    Top = 56
    Width = 73
    Height = 27
    Alignment = taCenter
    TabOrder = 0
    Text = '0'
  end
  object Label2: TLabel
    Left = 144
    Top = 16
    Width = 76
    Height = 19
    Caption = '平时成绩'
    FocusControl = Edit2
  end
  object ComboBox1: TComboBox
    Left = 236
    Top = 56
    Width = 69
    Height = 27
    Style = csDropDownList
    ItemIndex = 1
    TabOrder = 3
    Text = '3:7'
    Items.Strings = (
      '2:8'
      '3:7'
      '4:6')
  end
  object Label3: TLabel
    Left = 240
    Top = 16
    Width = 38
    Height = 19
    Caption = '比例'
    FocusControl = ComboBox1
  end
  object Label4: TLabel
    Left = 56
    Top = 96
    Width = 38
    Height = 19
    Caption = '目标'
    FocusControl = Edit3
  end
  object Edit3: TEdit
    Left = 40
    Top = 131
    Width = 73
    Height = 27
    Alignment = taCenter
    AutoSelect = False
    TabOrder = 4
    Text = '60'
  end
  object Label5: TLabel
    Left = 182
    Top = 135
    Width = 38
    Height = 19
    Caption = '总分'
    FocusControl = Edit4
  end
  object Edit4: TEdit
    Left = 236
    Top = 131
    Width = 69
    Height = 27
    Alignment = taCenter
    AutoSelect = False
    TabOrder = 5
    Text = '100'
  end
end
