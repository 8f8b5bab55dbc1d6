#include "forms/form_description/form_loader.h"

#include <gtest/gtest.h>

#include <string>

#include "forms/application.h"
#include "forms/button.h"
#include "forms/combo_box.h"
#include "forms/edit.h"
#include "forms/form.h"
#include "forms/form_description/form_parser.h"
#include "forms/label.h"
#include "tests/forms/fake_backend.h"

namespace {

class TTestForm : public TForm {
 public:
  TLabel* Title = nullptr;
  TEdit* Name1 = nullptr;
  TButton* Go = nullptr;
  TComboBox* Pick = nullptr;
  void GoClick(TObject* sender) {
    ++clicks;
    lastSender = sender;
  }

  TTestForm() : TForm(nullptr) {}
  void Load(const std::string& text) {
    forms::LoadFormDescription(*this, forms::ParseFormDescription(text), Members());
  }

  int clicks = 0;
  TObject* lastSender = nullptr;

 private:
  static const forms::PublishedMembers& Members() {
    static const forms::PublishedMembers members{
        "TTestForm",
        {forms::Field("Title", &TTestForm::Title), forms::Field("Name1", &TTestForm::Name1),
         forms::Field("Go", &TTestForm::Go), forms::Field("Pick", &TTestForm::Pick)},
        {forms::Method("GoClick", &TTestForm::GoClick)}};
    return members;
  }
};

class FormLoader : public ::testing::Test {
 protected:
  void SetUp() override { Application->Initialize(); }
};

const char* const kValidDescription = R"(object TestForm: TTestForm
  ClientWidth = 300
  ClientHeight = 200
  Color = clWindow
  Font.Height = -10
  Font.Name = 'Test'
  Font.Style = [fsBold]
  object Pick: TComboBox
    Left = 150
    Top = 10
    Width = 60
    Height = 99
    Style = csDropDownList
    ItemIndex = 2
    Text = 'a'
    Items.Strings = (
      'a'
      'b'
      'c')
    TabOrder = 0
  end
  object Title: TLabel
    Left = 5
    Top = 6
    Width = 999
    Height = 999
    Caption = 'abc'
  end
  object Name1: TEdit
    Left = 10
    Top = 30
    Width = 80
    Height = 30
    Anchors = [akLeft, akTop, akRight]
    AutoSize = False
    Alignment = taCenter
    AutoSelect = False
    MaxLength = 4
    TabOrder = 2
    Text = 'xy'
  end
  object Go: TButton
    Left = 10
    Top = 70
    Width = 75
    Height = 25
    Caption = 'Go'
    Font.Height = -20
    TabOrder = 1
    OnClick = GoClick
  end
end
)";

TEST_F(FormLoader, CreatesBindsAndConfiguresTheDescribedControls) {
  TTestForm form;
  form.Load(kValidDescription);

  ASSERT_NE(form.Title, nullptr);
  ASSERT_NE(form.Name1, nullptr);
  ASSERT_NE(form.Go, nullptr);
  ASSERT_NE(form.Pick, nullptr);
  EXPECT_EQ(form.Name(), "TestForm");
  EXPECT_EQ(form.ClientSize(), (TExtent{300, 200}));
  EXPECT_EQ(form.Color(), clWindow);
  EXPECT_TRUE(form.Font().Style.Contains(fsBold));

  // Auto-size: the label fits its caption in the form's font, whatever the description says.
  EXPECT_EQ(form.Title->BoundsRect(), (TBounds{5, 6, 30, 10}));
  EXPECT_EQ(form.Title->Font(), form.Font());
  EXPECT_EQ(form.Name1->BoundsRect(), (TBounds{10, 30, 80, 30}));  // AutoSize off
  EXPECT_EQ(form.Pick->BoundsRect(), (TBounds{150, 10, 60, 18}));  // line + 8

  const auto& edit = dynamic_cast<fake::EditPeer&>(*form.Name1->Peer());
  EXPECT_EQ(edit.name, "Name1");
  EXPECT_EQ(edit.text, u"xy");
  EXPECT_EQ(edit.maxLength, 4);
  EXPECT_EQ(edit.alignment, taCenter);
  EXPECT_FALSE(edit.autoSelect);
  EXPECT_EQ(form.Name1->Anchors(), (TAnchors{akLeft, akTop, akRight}));

  // The item index is written before the items and a text naming another item, and still wins.
  EXPECT_EQ(form.Pick->ItemIndex(), 2);
  EXPECT_EQ(form.Pick->Text(), u"c");
  EXPECT_TRUE(dynamic_cast<fake::ComboBoxPeer&>(*form.Pick->Peer()).dropDownList);

  // A font of its own leaves the form's font.
  EXPECT_FALSE(form.Go->ParentFont());
  EXPECT_EQ(form.Go->Font().Height, -20);
  EXPECT_EQ(form.Go->Font().Name, u"Test");

  EXPECT_EQ(form.TabOrderList(), (std::vector<TControl*>{form.Pick, form.Go, form.Name1}));
  EXPECT_EQ(dynamic_cast<fake::FormPeer&>(*form.Peer()).tabOrder,
            (std::vector<forms::ControlPeer*>{form.Pick->Peer(), form.Go->Peer(), form.Name1->Peer()}));

  form.Go->Click();
  EXPECT_EQ(form.clicks, 1);
  EXPECT_EQ(form.lastSender, form.Go);
}

TEST_F(FormLoader, AnchoredControlsFollowTheClientSize) {
  TTestForm form;
  form.Load(kValidDescription);
  auto& window = dynamic_cast<fake::FormPeer&>(*form.Peer());
  window.clientSize = {400, 260};
  form.Resized();
  EXPECT_EQ(form.Name1->BoundsRect(), (TBounds{10, 30, 180, 30}));  // left, top, right
  EXPECT_EQ(form.Go->BoundsRect(), (TBounds{10, 70, 75, 25}));
}

// Every fault is found in the object's own line or the property's, counted over the whole text.
std::string Describe(const std::string& children) {
  return "object TestForm: TTestForm\n  ClientWidth = 300\n" + children + "end\n";
}

struct LoadErrorCase {
  std::string text;
  const char* message;
};

const LoadErrorCase kLoadErrorCases[] = {
    {"object TestForm: TOtherForm\nend\n",
     "Form description line 1: the description is of class TOtherForm, the form is a TTestForm"},
    {Describe("  Position = poDefault\n"), "Form description line 3: TTestForm has no property 'Position'"},
    {Describe("  Font.Size = 9\n"), "Form description line 3: TFont has no property 'Size'"},
    {Describe("  ClientHeight = '9'\n"), "Form description line 3: ClientHeight takes an integer, not a string"},
    {Describe("  Color = clPurple\n"),
     "Form description line 3: 'clPurple' is not a value of Color (one of clBtnFace, clBtnText, clWindow, "
     "clWindowText, clBlack, clWhite)"},
    {Describe("  object Memo1: TMemo\n  end\n"), "Form description line 3: unknown class 'TMemo' of Memo1"},
    {Describe("  object Other: TEdit\n  end\n"), "Form description line 3: TTestForm has no published field 'Other'"},
    {Describe("  object Name1: TButton\n  end\n"), "Form description line 3: field Name1 is a TEdit, not a TButton"},
    {Describe("  object Name1: TEdit\n    Caption = 'x'\n  end\n"),
     "Form description line 4: TEdit has no property 'Caption'"},
    {Describe("  object Title: TLabel\n    TabOrder = 1\n  end\n"),
     "Form description line 4: TLabel has no property 'TabOrder'"},
    {Describe("  object Name1: TEdit\n    Left = 'x'\n  end\n"),
     "Form description line 4: Left takes an integer, not a string"},
    {Describe("  object Name1: TEdit\n    Text = 12\n  end\n"),
     "Form description line 4: Text takes a string, not an integer"},
    {Describe("  object Name1: TEdit\n    AutoSize = Yes\n  end\n"),
     "Form description line 4: 'Yes' is not a value of AutoSize (one of False, True)"},
    {Describe("  object Name1: TEdit\n    Alignment = taMiddle\n  end\n"),
     "Form description line 4: 'taMiddle' is not a value of Alignment (one of taLeftJustify, taRightJustify, "
     "taCenter)"},
    {Describe("  object Name1: TEdit\n    Anchors = [akLeft, akFront]\n  end\n"),
     "Form description line 4: 'akFront' is not a value of Anchors (one of akLeft, akTop, akRight, akBottom)"},
    {Describe("  object Name1: TEdit\n    Font.Size = 9\n  end\n"), "Form description line 4: TFont has no property 'Size'"},
    {Describe("  object Pick: TComboBox\n    Items.Strings = 'a'\n  end\n"),
     "Form description line 4: Items.Strings takes a list of strings, not a string"},
    {Describe("  object Pick: TComboBox\n    Style = csSimple\n  end\n"),
     "Form description line 4: 'csSimple' is not a value of Style (one of csDropDown, csDropDownList)"},
    {Describe("  object Go: TButton\n    OnClick = GoClicked\n  end\n"),
     "Form description line 4: TTestForm has no published method 'GoClicked' for OnClick"},
    {Describe("  object Go: TButton\n    OnClick = 'GoClick'\n  end\n"),
     "Form description line 4: OnClick takes an identifier, not a string"},
    {Describe("  object Go: TButton\n  end\n  object Go: TButton\n  end\n"),
     "Form description line 5: a second object named Go"},
    {Describe("  object Name1: TEdit\n    object Go: TButton\n    end\n  end\n"),
     "Form description line 4: TEdit Name1 cannot hold objects"},
    {Describe("  object Title: TLabel\n    FocusControl = Nobody\n  end\n"),
     "Form description line 4: FocusControl: the form has no control named Nobody"},
    {Describe("  object Title: TLabel\n    FocusControl = Title\n  end\n"),
     "Form description line 4: FocusControl: Title cannot take the focus"},
    {Describe("  object Title: TLabel\n    FocusControl = 'Name1'\n  end\n"),
     "Form description line 4: FocusControl takes an identifier, not a string"},
    {Describe("  object Title: TLabel\n  end\n  object Name1: TEdit\n  end\n  object Pick: TComboBox\n  end\n"),
     "Form description line 1: published field 'Go' has no object in the description"},
};

TEST_F(FormLoader, StopsAtTheFirstFaultWithItsLine) {
  for (const LoadErrorCase& c : kLoadErrorCases) {
    TTestForm form;
    try {
      form.Load(c.text);
      ADD_FAILURE() << "accepted:\n" << c.text;
    } catch (const Exception& e) {
      EXPECT_EQ(UnicodeToUtf8(e.Message()), c.message) << c.text;
    }
  }
}

}  // namespace
