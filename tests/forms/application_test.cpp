/*
 * Throws exceptions at the application's error handling and reads back what the fake backend
 * recorded: which error boxes were asked for, with what caption and text. The fake's records
 * outlive a single test, so the fixture clears the ones it reads before each of its tests. A last
 * test, outside the fixture, checks that a form whose constructor throws leaves no trace in
 * Application.
 */
#include "forms/application.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "forms/edit.h"
#include "forms/error_box_display.h"
#include "forms/event_handler.h"
#include "forms/form.h"
#include "tests/forms/fake_backend.h"

namespace {

class ApplicationErrors : public ::testing::Test {
 protected:
  void SetUp() override {
    Application->Initialize();
    fake::Application().errorBoxes.clear();
    fake::Application().cancelMouseModeCalls = 0;
  }

  template <class Throw>
  void Handle(Throw&& throwIt) {
    try {
      throwIt();
    } catch (...) {
      // The exception is not passed along, so this call has to sit inside the catch block, where
      // the one being handled can still be rethrown or queried.
      Application->HandleException(nullptr);
    }
  }
};

TEST_F(ApplicationErrors, TitleComesFromTheExecutableName) {
  EXPECT_EQ(Application->Title(), u"Formstests");  // /opt/tests/FormsTests.Fake.bin
}

TEST_F(ApplicationErrors, ExceptionsAreShownWithTheTitleAsCaption) {
  Handle([] { throw InvalidFloatError(u"abc"); });
  ASSERT_EQ(fake::Application().errorBoxes.size(), 1u);
  EXPECT_EQ(fake::Application().errorBoxes[0].caption, Application->Title());
  EXPECT_EQ(fake::Application().errorBoxes[0].text, u"'abc' is not a valid floating point value.");
  EXPECT_EQ(fake::Application().cancelMouseModeCalls, 1);
}

TEST_F(ApplicationErrors, AHugeMessageIsShortenedForTheBoxOnly) {
  // The quoted value alone is one character over the limit, so the message has to be cut; the
  // checks on both ends show that the cut falls among the nines.
  const UnicodeString pasted(forms::kErrorBoxTextLimit, u'9');
  Handle([&] { throw InvalidFloatError(pasted + u"x"); });
  ASSERT_EQ(fake::Application().errorBoxes.size(), 1u);
  const UnicodeString& shown = fake::Application().errorBoxes[0].text;
  EXPECT_LE(shown.size(), forms::kErrorBoxTextLimit);
  EXPECT_EQ(shown.substr(0, 3), u"'99");
  const UnicodeString end = u"9x' is not a valid floating point value.";
  EXPECT_EQ(shown.substr(shown.size() - end.size()), end);
}

TEST_F(ApplicationErrors, AbortIsSilent) {
  Handle([] { throw EAbort(); });
  EXPECT_TRUE(fake::Application().errorBoxes.empty());
}

TEST_F(ApplicationErrors, AnythingElseShowsAnEmptyMessage) {
  Handle([] { throw std::runtime_error("not ours"); });
  // An int is no std::exception, so only a catch-all can stop it.
  Handle([] { throw 42; });
  ASSERT_EQ(fake::Application().errorBoxes.size(), 2u);
  EXPECT_EQ(fake::Application().errorBoxes[0].text, u"");
  EXPECT_EQ(fake::Application().errorBoxes[1].text, u"");
}

TEST_F(ApplicationErrors, EventHandlerBoundaryStopsEveryException) {
  forms::CallEventHandler(nullptr, [] { throw EOverflow(); });
  ASSERT_EQ(fake::Application().errorBoxes.size(), 1u);
  EXPECT_EQ(fake::Application().errorBoxes[0].text, u"Floating point overflow.");
}

class TFailingForm : public TForm {
 public:
  explicit TFailingForm(TComponent* owner) : TForm(owner) {
    // The TForm part is complete when the throw comes, so its destructor runs and has to free the
    // edit.
    new TEdit(this);  // something owned already, to be cleaned up
    throw Exception(u"Form description line 3: unknown class 'TMemo' of Memo1");
  }
};

TEST(ApplicationForms, AFormThatFailsToBuildLeavesNothingBehind) {
  Application->Initialize();
  TForm* reference = nullptr;
  const int componentsBefore = Application->ComponentCount();
  EXPECT_THROW(Application->CreateForm<TFailingForm>(&reference), Exception);
  EXPECT_EQ(reference, nullptr);
  EXPECT_EQ(Application->ComponentCount(), componentsBefore);
  EXPECT_EQ(Application->MainForm(), nullptr);
}

}  // namespace
