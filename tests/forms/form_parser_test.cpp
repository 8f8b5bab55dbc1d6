#include "forms/form_description/form_parser.h"

#include <gtest/gtest.h>

#include "runtime/exceptions.h"

namespace {

using forms::DescriptionValue;
using forms::ParseFormDescription;
using Kind = DescriptionValue::Kind;

TEST(FormParser, ReadsEveryKindOfValueWithItsLine) {
  const forms::DescriptionObject root = ParseFormDescription(
      "\xEF\xBB\xBF"
      "object Form1: TForm1\r\n"
      "  Left = -12\r\n"
      "  Caption = 'It''s '#25104#32489'!'\n"
      "  Font.Name = '宋体'\n"
      "  Font.Style = []\n"
      "  object Edit1: TEdit\n"
      "    Anchors = [akLeft, akTop,\n"
      "               akRight]\n"
      "    AutoSize = False\n"
      "  end\n"
      "  object Box: TComboBox\n"
      "    Items.Strings = (\n"
      "      '2:8'\n"
      "      ''\n"
      "      #65)\n"
      "  end\n"
      "end\n");

  EXPECT_EQ(root.name, "Form1");
  EXPECT_EQ(root.className, "TForm1");
  ASSERT_EQ(root.properties.size(), 4u);
  EXPECT_EQ(root.properties[0].name, "Left");
  EXPECT_EQ(root.properties[0].value.kind, Kind::Integer);
  EXPECT_EQ(root.properties[0].value.integer, -12);
  EXPECT_EQ(root.properties[1].value.kind, Kind::String);
  EXPECT_EQ(root.properties[1].value.string, u"It's 成绩!");
  EXPECT_EQ(root.properties[1].line, 3);
  EXPECT_EQ(root.properties[2].name, "Font.Name");
  EXPECT_EQ(root.properties[2].value.string, u"宋体");
  EXPECT_EQ(root.properties[3].value.kind, Kind::Set);
  EXPECT_TRUE(root.properties[3].value.members.empty());

  ASSERT_EQ(root.children.size(), 2u);
  const auto& edit = root.children[0];
  EXPECT_EQ(edit.line, 6);
  EXPECT_EQ(edit.properties[0].value.members, (std::vector<std::string>{"akLeft", "akTop", "akRight"}));
  EXPECT_EQ(edit.properties[1].line, 9);
  EXPECT_EQ(edit.properties[1].value.kind, Kind::Identifier);
  EXPECT_EQ(edit.properties[1].value.identifier, "False");
  const auto& box = root.children[1];
  EXPECT_EQ(box.properties[0].name, "Items.Strings");
  EXPECT_EQ(box.properties[0].value.strings, (std::vector<UnicodeString>{u"2:8", u"", u"A"}));
}

struct ErrorCase {
  const char* text;
  const char* message;
};

const ErrorCase kErrorCases[] = {
    {"", "Form description line 1: expected 'object', found the end of the text"},
    {"object Form1 TForm1\nend", "Form description line 1: expected ':' after the object's name, found 'TForm1'"},
    {"object Form1: TForm1\n  Left = 1\n", "Form description line 3: missing 'end' of object Form1 from line 1"},
    {"object Form1: TForm1\nend\nend", "Form description line 3: text after the last 'end'"},
    {"object Form1: TForm1\n  Caption = 'open\nend", "Form description line 2: unterminated string"},
    {"object Form1: TForm1\n  Caption = #70000\nend", "Form description line 2: character code #70000 is above 65535"},
    {"object Form1: TForm1\n  Caption = #\nend", "Form description line 2: '#' without a character code"},
    {"object Form1: TForm1\n  Left = 2147483648\nend", "Form description line 2: integer 2147483648 is out of range"},
    {"object Form1: TForm1\n  Left = 12px\nend", "Form description line 2: unexpected character 'p' in a number"},
    {"object Form1: TForm1\n  Left =\n  ]\nend", "Form description line 3: expected a value for Left, found ']'"},
    {"object Form1: TForm1\n\n  Left := 1\nend", "Form description line 3: expected '=' after Left, found ':'"},
    {"object Form1: TForm1\n  Anchors = [akLeft akTop]\nend",
     "Form description line 2: expected ',' or ']' in a set, found 'akTop'"},
    {"object Form1: TForm1\n  Items.Strings = ('a'\nend",
     "Form description line 3: expected a string or ')' in a list, found 'end'"},
    {"object Form1: TForm1\n  Items.Strings = ('a'", "Form description line 2: missing ')' of the list from line 2"},
    {"object Form1: TForm1\n  Left = @\nend", "Form description line 2: unexpected character '@'"},
    {"object Form1: TForm1\n  Caption = 'x'\t\x01\nend", "Form description line 2: unexpected character byte 1"},
    {"object Form1: TForm1\n  Font. = 1\nend",
     "Form description line 2: expected a property name after '.', found '='"},
};

TEST(FormParser, ReportsTheLineAndTheFault) {
  for (const ErrorCase& c : kErrorCases) {
    try {
      ParseFormDescription(c.text);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const Exception& e) {
      EXPECT_EQ(UnicodeToUtf8(e.Message()), c.message) << c.text;
    }
  }
}

}  // namespace
