// Shortcuts, the open dialog, the choice box and the command line on the fake backend: what the
// shared code asks of a backend and how answers and failures come back.

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <vector>

#include "forms/application.h"
#include "forms/choice_box.h"
#include "forms/command_line.h"
#include "forms/edit.h"
#include "forms/event_handler.h"
#include "forms/form.h"
#include "forms/open_dialog.h"
#include "forms/shortcut.h"
#include "runtime/exceptions.h"
#include "tests/forms/fake_backend.h"

namespace {

class Backend : public ::testing::Test {
 protected:
  void SetUp() override {
    Application->Initialize();
    fake::ApplicationPeer& app = fake::Application();
    app.errorBoxes.clear();
    app.openDialogRequests.clear();
    app.choiceRequests.clear();
    app.posted.clear();
    app.openDialogAnswer = nullptr;
    app.choiceAnswer = nullptr;
    app.choiceAnswerLater = false;
  }
  void TearDown() override { fake::commandLineArguments.clear(); }
};

TEST(ShortCut, PacksKeyAndModifiers) {
  EXPECT_EQ(ShortCut('O', scCtrl), 0x404F);
  EXPECT_EQ(ShortCutKey(ShortCut('O', scCtrl | scShift)), 'O');
  EXPECT_NE(ShortCut('O', scCtrl), ShortCut('O', scCtrl | scShift));
}

TEST_F(Backend, ShortCutsReachThePeerAndRunTheirCommand) {
  TForm form(nullptr);
  std::vector<char> ran;
  form.AddShortCut(ShortCut('O', scCtrl), [&] { ran.push_back('O'); });
  form.AddShortCut(ShortCut('S', scCtrl | scShift), [&] { ran.push_back('S'); });
  EXPECT_EQ(dynamic_cast<fake::FormPeer&>(*form.Peer()).shortCuts,
            (std::vector<TShortCut>{ShortCut('O', scCtrl), ShortCut('S', scCtrl | scShift)}));

  form.ShortCutPressed(ShortCut('S', scCtrl | scShift));
  form.ShortCutPressed(ShortCut('S', scCtrl));  // not added: nothing runs
  form.ShortCutPressed(ShortCut('O', scCtrl));
  EXPECT_EQ(ran, (std::vector<char>{'S', 'O'}));

  // Added again, the key runs the new command only.
  form.AddShortCut(ShortCut('O', scCtrl), [&] { ran.push_back('o'); });
  EXPECT_EQ(dynamic_cast<fake::FormPeer&>(*form.Peer()).shortCuts.size(), 2u);
  form.ShortCutPressed(ShortCut('O', scCtrl));
  EXPECT_EQ(ran.back(), 'o');
}

// A backend reports the key through CallEventHandler: a failing command is the error box's.
TEST_F(Backend, AFailingShortCutCommandGoesToTheErrorBox) {
  TForm form(nullptr);
  form.AddShortCut(ShortCut('O', scCtrl), [] { throw Exception(u"cannot open"); });
  forms::CallEventHandler(&form, [&] { form.ShortCutPressed(ShortCut('O', scCtrl)); });
  ASSERT_EQ(fake::Application().errorBoxes.size(), 1u);
  EXPECT_EQ(fake::Application().errorBoxes[0].text, u"cannot open.");
}

// A command may replace its own shortcut while it runs.
TEST_F(Backend, AShortCutCommandMayReplaceItself) {
  TForm form(nullptr);
  int runs = 0;
  form.AddShortCut(ShortCut('O', scCtrl), [&] {
    ++runs;
    form.AddShortCut(ShortCut('O', scCtrl), [] {});
  });
  form.ShortCutPressed(ShortCut('O', scCtrl));
  form.ShortCutPressed(ShortCut('O', scCtrl));
  EXPECT_EQ(runs, 1);
}

TEST_F(Backend, AccessibleDescriptionReachesThePeer) {
  TForm form(nullptr);
  form.SetAccessibleDescription(u"Ctrl+O opens a file.");
  EXPECT_EQ(form.AccessibleDescription(), u"Ctrl+O opens a file.");
  EXPECT_EQ(dynamic_cast<fake::FormPeer&>(*form.Peer()).accessibleDescription, u"Ctrl+O opens a file.");
}

// Set before the control is on a form, the description waits for its peer.
TEST_F(Backend, AControlsAccessibleDescriptionReachesItsPeerBeforeOrAfterPlacing) {
  TForm form(nullptr);
  TEdit early(&form);
  early.SetAccessibleDescription(u"Result.");
  early.SetParent(&form);
  TEdit late(&form);
  late.SetParent(&form);
  late.SetAccessibleDescription(u"Input.");
  EXPECT_EQ(dynamic_cast<fake::EditPeer&>(*early.Peer()).accessibleDescription, u"Result.");
  EXPECT_EQ(dynamic_cast<fake::EditPeer&>(*late.Peer()).accessibleDescription, u"Input.");
}

TEST_F(Backend, AnnounceSaysEachTextOnceAndNothingForAnEmptyOne) {
  TForm form(nullptr);
  form.Announce(u"60, 60.00");
  form.Announce(u"");
  form.Announce(u"60, 60.00");
  EXPECT_EQ(dynamic_cast<fake::FormPeer&>(*form.Peer()).announced,
            (std::vector<UnicodeString>{u"60, 60.00", u"60, 60.00"}));
}

TEST_F(Backend, OpenDialogAsksWithItsPropertiesAndHandsOverThePickedNames) {
  fake::Application().openDialogAnswer = [](const forms::OpenDialogRequest&) {
    return std::vector<UnicodeString>{u"/t/a.csv", u"/t/b c.csv"};
  };
  TOpenDialog dialog(nullptr);
  dialog.SetTitle(u"Open");
  dialog.SetFilter(u"CSV (*.csv)|*.csv");
  std::vector<std::vector<UnicodeString>> calls;
  const auto record = [&](const forms::DroppedFiles& files) {
    std::vector<UnicodeString>& names = calls.emplace_back();
    for (const auto& file : files) names.push_back(file->Name());
  };
  dialog.Execute(record);
  ASSERT_EQ(fake::Application().openDialogRequests.size(), 1u);
  EXPECT_EQ(fake::Application().openDialogRequests[0].title, u"Open");
  EXPECT_EQ(fake::Application().openDialogRequests[0].filter, u"CSV (*.csv)|*.csv");
  EXPECT_EQ(calls, (std::vector<std::vector<UnicodeString>>{{u"/t/a.csv", u"/t/b c.csv"}}));

  // Cancelled: never called.
  fake::Application().openDialogAnswer = nullptr;
  dialog.Execute(record);
  EXPECT_EQ(calls.size(), 1u);
}

// The names may come from the event loop, with no handler around: an exception goes to the box.
TEST_F(Backend, AFailureWithThePickedNamesGoesToTheErrorBox) {
  fake::Application().openDialogAnswer = [](const forms::OpenDialogRequest&) {
    return std::vector<UnicodeString>{u"a.csv"};
  };
  TOpenDialog dialog(nullptr);
  dialog.Execute([](const forms::DroppedFiles&) { throw Exception(u"bad file"); });
  ASSERT_EQ(fake::Application().errorBoxes.size(), 1u);
  EXPECT_EQ(fake::Application().errorBoxes[0].text, u"bad file.");
}

TEST_F(Backend, ChoiceBoxIsTitledWithTheApplicationAndAnswersOnce) {
  struct Case {
    const char* name;
    std::optional<int> answer;
    bool later;
  };
  const Case cases[] = {{"picked", 1, false}, {"cancelled", std::nullopt, false}, {"picked later", 0, true},
                        {"cancelled later", std::nullopt, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fake::Application().choiceRequests.clear();
    fake::Application().choiceAnswer = [&c](const forms::ChoiceRequest&) { return c.answer; };
    fake::Application().choiceAnswerLater = c.later;
    std::vector<std::optional<int>> answers;
    ShowChoiceBox(u"Which column?", {u"name", u"score"}, [&](std::optional<int> index) { answers.push_back(index); });
    ASSERT_EQ(fake::Application().choiceRequests.size(), 1u);
    const forms::ChoiceRequest& request = fake::Application().choiceRequests[0];
    EXPECT_EQ(request.caption, Application->Title());
    EXPECT_EQ(request.prompt, u"Which column?");
    EXPECT_EQ(request.items, (std::vector<UnicodeString>{u"name", u"score"}));
    EXPECT_EQ(answers.size(), c.later ? 0u : 1u);
    fake::Application().RunPosted();
    EXPECT_EQ(answers, std::vector<std::optional<int>>{c.answer});
  }
}

TEST_F(Backend, AFailureWithTheChoiceGoesToTheErrorBox) {
  fake::Application().choiceAnswer = [](const forms::ChoiceRequest&) { return 0; };
  fake::Application().choiceAnswerLater = true;
  ShowChoiceBox(u"?", {u"a"}, [](std::optional<int>) { throw std::runtime_error("not an Exception"); });
  fake::Application().RunPosted();
  EXPECT_EQ(fake::Application().errorBoxes.size(), 1u);
}

TEST_F(Backend, ParamStrCountsFromOneWithTheProgramAtZero) {
  fake::commandLineArguments = {u"/t/a.csv", u"班级 3.csv"};
  EXPECT_EQ(ParamCount(), 2);
  EXPECT_EQ(ParamStr(0), u"/opt/tests/FormsTests.Fake.bin");
  EXPECT_EQ(ParamStr(1), u"/t/a.csv");
  EXPECT_EQ(ParamStr(2), u"班级 3.csv");
  EXPECT_EQ(ParamStr(3), u"");
  EXPECT_EQ(ParamStr(-1), u"");
  fake::commandLineArguments.clear();
  EXPECT_EQ(ParamCount(), 0);
  EXPECT_EQ(ParamStr(1), u"");
}

}  // namespace
