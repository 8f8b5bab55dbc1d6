// The real window description, loaded through the fake backend, whose text metrics are those
// of the designed font (19 px per CJK character and line), so the designed sizes must come out.

#include <gtest/gtest.h>

#include "forms/application.h"
#include "tests/forms/fake_backend.h"
#include "ui/Unit1.h"

namespace {

class Unit1Description : public ::testing::Test {
 protected:
  void SetUp() override {
    Application->Initialize();
    form_ = new TForm1(Application);
  }
  void TearDown() override { delete form_; }

  TForm1* form_ = nullptr;
};


TEST_F(Unit1Description, HasTheDesignedWindow) {
  TForm1& f = *form_;
  EXPECT_EQ(f.Caption(), u"Duzevu成绩统计_辅助工具");
  EXPECT_EQ(f.ClientSize(), (TExtent{362, 185}));
  EXPECT_EQ(f.Color(), clBtnFace);
  EXPECT_EQ(f.Font().Name, u"宋体");
  EXPECT_EQ(f.Font().Height, -19);
  EXPECT_EQ(f.Font().Charset, ANSI_CHARSET);
  EXPECT_EQ(f.Font().Color, clWindowText);
  EXPECT_EQ(f.Font().Style, TFontStyles{});
  EXPECT_EQ(f.PixelsPerInch(), 96);
  EXPECT_EQ(f.TextHeight(), 19);

  const std::pair<TControl*, TBounds> placements[] = {
      {f.Label1, {40, 16, 76, 19}},  {f.Label2, {144, 16, 76, 19}},   {f.Label3, {240, 16, 38, 19}},
      {f.Label4, {56, 96, 38, 19}},  {f.Label5, {182, 135, 38, 19}},  {f.Edit1, {40, 56, 73, 27}},
      {f.Edit2, {144, 56, 73, 27}},  {f.ComboBox1, {236, 56, 69, 27}}, {f.Button1, {145, 96, 75, 25}},
      {f.Edit3, {40, 131, 73, 27}},  {f.Edit4, {236, 131, 69, 27}},
  };
  for (const auto& [control, bounds] : placements) {
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->BoundsRect(), bounds) << control->Name();
    EXPECT_TRUE(control->ParentFont()) << control->Name();
  }

  EXPECT_EQ(f.Label1->Caption(), u"卷面成绩");
  EXPECT_EQ(f.Label2->Caption(), u"平时成绩");
  EXPECT_EQ(f.Label3->Caption(), u"比例");
  EXPECT_EQ(f.Label4->Caption(), u"目标");
  EXPECT_EQ(f.Label5->Caption(), u"总分");
  EXPECT_EQ(f.Button1->Caption(), u"计算");
  // Each caption names its field for screen readers; the peer hears which.
  const std::pair<TLabel*, TControl*> captions[] = {
      {f.Label1, f.Edit1}, {f.Label2, f.Edit2}, {f.Label3, f.ComboBox1}, {f.Label4, f.Edit3}, {f.Label5, f.Edit4}};
  for (const auto& [label, control] : captions) {
    EXPECT_EQ(label->FocusControl(), control) << label->Name();
    EXPECT_EQ(dynamic_cast<fake::LabelPeer&>(*label->Peer()).focusControl, control->Peer()) << label->Name();
  }
  EXPECT_EQ(f.Edit1->Text(), u"60");
  EXPECT_EQ(f.Edit2->Text(), u"0");
  EXPECT_EQ(f.Edit3->Text(), u"60");
  EXPECT_EQ(f.Edit4->Text(), u"100");
  EXPECT_EQ(f.ComboBox1->Items(), (std::vector<UnicodeString>{u"2:8", u"3:7", u"4:6"}));
  EXPECT_EQ(f.ComboBox1->ItemIndex(), 1);
  EXPECT_EQ(f.ComboBox1->Style(), csDropDownList);

  EXPECT_EQ(f.TabOrderList(), (std::vector<TControl*>{f.Edit2, f.Edit1, f.Button1, f.ComboBox1, f.Edit3, f.Edit4}));
  for (TEdit* edit : {f.Edit1, f.Edit2, f.Edit3, f.Edit4}) EXPECT_EQ(edit->Alignment(), taCenter) << edit->Name();
  EXPECT_EQ(f.Edit1->MaxLength(), 4);
  EXPECT_FALSE(f.Edit1->AutoSize());
  EXPECT_EQ(f.Edit1->Anchors(), (TAnchors{akLeft, akTop, akRight, akBottom}));
  EXPECT_EQ(f.Edit2->Anchors(), (TAnchors{akLeft, akTop}));
  EXPECT_FALSE(f.Edit1->AutoSelect());
  EXPECT_TRUE(f.Edit2->AutoSelect());
  EXPECT_FALSE(f.Edit3->AutoSelect());
  EXPECT_FALSE(f.Edit4->AutoSelect());
}

// The page's document reads caption, field, row by row; the result fields say they are results.
TEST_F(Unit1Description, ReadsCaptionThenFieldRowByRow) {
  TForm1& f = *form_;
  std::vector<forms::ControlPeer*> expected;
  for (TControl* control : std::initializer_list<TControl*>{f.Label1, f.Edit1, f.Label2, f.Edit2, f.Label3, f.ComboBox1,
                                                            f.Label4, f.Edit3, f.Button1, f.Label5, f.Edit4}) {
    expected.push_back(control->Peer());
  }
  EXPECT_EQ(dynamic_cast<fake::FormPeer&>(*f.Peer()).readingOrder, expected);
  for (TEdit* result : {f.Edit2, f.Edit4}) {
    EXPECT_TRUE(dynamic_cast<fake::EditPeer&>(*result->Peer()).accessibleDescription.starts_with(u"Result:"));
  }
  for (TEdit* input : {f.Edit1, f.Edit3}) EXPECT_TRUE(input->AccessibleDescription().empty());
}

TEST_F(Unit1Description, ShowingFocusesTheFirstFieldInTabOrder) {
  form_->Show();
  EXPECT_TRUE(form_->Edit2->Focused());
}

TEST_F(Unit1Description, ButtonRunsTheCalculationIntoTheFields) {
  auto& announced = dynamic_cast<fake::FormPeer&>(*form_->Peer()).announced;
  form_->Button1->Click();
  EXPECT_EQ(form_->Edit2->Text(), u"60");
  EXPECT_EQ(form_->Edit4->Text(), u"60.00");
  EXPECT_EQ(announced, (std::vector<UnicodeString>{u"平时成绩 60, 总分 60.00"}));

  form_->Edit1->SetText(u"abc");
  form_->Edit2->SetText(u"kept");
  EXPECT_THROW(form_->Button1->Click(), EConvertError);
  EXPECT_EQ(form_->Edit2->Text(), u"kept");
  EXPECT_EQ(form_->Edit4->Text(), u"60.00");
  EXPECT_EQ(announced.size(), 1U);  // a failure announces nothing; the error box speaks
}

}  // namespace
