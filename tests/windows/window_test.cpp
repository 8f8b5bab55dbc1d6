// The score helper's window on Win32, driven through the messages Windows itself sends.

#include "forms/win32/windows_api.h"

#include <gtest/gtest.h>
#include <oleacc.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "forms/application.h"
#include "forms/win32/screen_units.h"
#include "forms/win32/window_of.h"
#include "tests/windows/window_driver.h"
#include "ui/Unit1.h"

namespace {

using namespace window_test;
using forms::win32::WindowOf;

HWND FormWindow() { return WindowOf(*Form1); }
HWND Exam() { return WindowOf(*Form1->Edit1); }
HWND Coursework() { return WindowOf(*Form1->Edit2); }
HWND Ratio() { return WindowOf(*Form1->ComboBox1); }
HWND Calculate() { return WindowOf(*Form1->Button1); }
HWND Target() { return WindowOf(*Form1->Edit3); }
HWND Total() { return WindowOf(*Form1->Edit4); }

// The screen density the test run set up (scripts/test-windows runs the start-up tests at
// several); 96 unless told.
int ExpectedPixelsPerInch() {
  const char* value = std::getenv("SCORE_TEST_PIXELS_PER_INCH");
  return value != nullptr ? std::atoi(value) : 96;
}

// What the designed 96-per-inch layout becomes on a screen of each density.
struct DensityLayout {
  int pixelsPerInch;
  SIZE client;       // 362 x 185 designed
  LONG fontHeight;   // -19 designed
  RECT exam;         // Edit1: 40, 56, 73 x 27 designed (fixed height, unlike Edit2's, which follows the font)
  RECT button;       // Button1: 145, 96, 75 x 25 designed
};

constexpr DensityLayout kDensityLayouts[] = {
    {96, {362, 185}, -19, {40, 56, 113, 83}, {145, 96, 220, 121}},
    {144, {543, 278}, -29, {60, 84, 170, 125}, {218, 144, 331, 182}},
    {192, {724, 370}, -38, {80, 112, 226, 166}, {290, 192, 440, 242}},
};

const DensityLayout* LayoutAt(int pixelsPerInch) {
  for (const DensityLayout& layout : kDensityLayouts) {
    if (layout.pixelsPerInch == pixelsPerInch) return &layout;
  }
  return nullptr;
}

SIZE ClientSize(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return {client.right, client.bottom};
}

LONG FontHeight(HWND control) {
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font, &font);
  return font.lfHeight;
}

void ExpectLayout(const DensityLayout& layout) {
  const SIZE client = ClientSize(FormWindow());
  EXPECT_EQ(client.cx, layout.client.cx);
  EXPECT_EQ(client.cy, layout.client.cy);
  const RECT exam = BoundsInForm(Exam());
  EXPECT_TRUE(EqualRect(&exam, &layout.exam))
      << "Edit1 at " << exam.left << "," << exam.top << "-" << exam.right << "," << exam.bottom;
  const RECT button = BoundsInForm(Calculate());
  EXPECT_TRUE(EqualRect(&button, &layout.button))
      << "Button1 at " << button.left << "," << button.top << "-" << button.right << "," << button.bottom;
  for (HWND control : {Exam(), Coursework(), Ratio(), Calculate(), Target(), Total()}) {
    EXPECT_EQ(FontHeight(control), layout.fontHeight);
  }
}

int RatioIndex(const std::u16string& label) {
  if (label == u"2:8") return 0;
  if (label == u"3:7") return 1;
  return 2;
}

// Declared first, so it runs before anything touches the window: the state the program starts in.
TEST(StartUp, DesignedTextsAndTheCourseworkFieldSelected) {
  EXPECT_EQ(Text(FormWindow()), u"Duzevu成绩统计_辅助工具");
  EXPECT_EQ(Text(WindowOf(*Form1->Label1)), u"卷面成绩");
  EXPECT_EQ(Text(Calculate()), u"计算");
  EXPECT_EQ(Text(Ratio()), u"3:7");
  EXPECT_EQ(SendMessageW(Ratio(), CB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(FocusedWindow(), Coursework());
  EXPECT_EQ(Selection(Coursework()), std::make_pair(DWORD{0}, DWORD{1}));

  const DensityLayout* layout = LayoutAt(ExpectedPixelsPerInch());
  ASSERT_NE(layout, nullptr) << "no layout known for " << ExpectedPixelsPerInch() << " pixels per inch";
  EXPECT_EQ(forms::win32::RecordedPixelsPerInch(FormWindow()), layout->pixelsPerInch)
      << "the system did not give the program the density the test run set";
  ExpectLayout(*layout);
}

// Windows names a control without a name of its own after the static text just before it in the
// z-order: each field's caption stands there, and Tab still skips the captions.
TEST(StartUp, EachFieldHasItsCaptionJustBeforeIt) {
  const std::pair<HWND, const TLabel*> fields[] = {{Exam(), Form1->Label1},
                                                   {Coursework(), Form1->Label2},
                                                   {Ratio(), Form1->Label3},
                                                   {Target(), Form1->Label4},
                                                   {Total(), Form1->Label5}};
  for (const auto& [field, label] : fields) {
    EXPECT_EQ(GetWindow(field, GW_HWNDPREV), WindowOf(*label)) << label->Name();
    EXPECT_EQ(GetWindowLongPtrW(WindowOf(*label), GWL_STYLE) & WS_TABSTOP, 0) << label->Name();
  }
}

// What MSAA (and UI Automation through it) tells a screen reader of a control: its name, role
// and description, read through the system's accessible object for the window.
struct Accessible {
  HRESULT found = E_FAIL;
  std::u16string name;
  long role = 0;
  std::u16string description;
  HRESULT describedBy = E_FAIL;
};

Accessible AccessibleOf(HWND window) {
  Accessible result;
  IAccessible* accessible = nullptr;
  result.found = AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                            reinterpret_cast<void**>(&accessible));
  if (result.found != S_OK) return result;
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  const auto take = [](BSTR text) {
    std::u16string value = text != nullptr ? std::u16string(reinterpret_cast<const char16_t*>(text)) : u"";
    SysFreeString(text);
    return value;
  };
  BSTR name = nullptr;
  if (accessible->get_accName(self, &name) == S_OK) result.name = take(name);
  VARIANT role{};
  if (accessible->get_accRole(self, &role) == S_OK && role.vt == VT_I4) result.role = role.lVal;
  BSTR description = nullptr;
  result.describedBy = accessible->get_accDescription(self, &description);
  result.description = take(description);
  accessible->Release();
  return result;
}

bool UnderWine() { return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr; }

// Every control is a native one that Windows' accessibility serves: each field is named by its
// caption and has its role; the result fields say they are results (an annotation, which Wine's
// accessible objects do not read: that part is skipped there).
TEST(StartUp, ScreenReadersGetEachControlsNameRoleAndTheResultsDescription) {
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  const struct {
    HWND window;
    const char16_t* name;
    long role;
    bool result;
  } controls[] = {{Exam(), u"卷面成绩", ROLE_SYSTEM_TEXT, false},        {Coursework(), u"平时成绩", ROLE_SYSTEM_TEXT, true},
                  {Ratio(), u"比例", ROLE_SYSTEM_COMBOBOX, false},       {Calculate(), u"计算", ROLE_SYSTEM_PUSHBUTTON, false},
                  {Target(), u"目标", ROLE_SYSTEM_TEXT, false},          {Total(), u"总分", ROLE_SYSTEM_TEXT, true},
                  {WindowOf(*Form1->Label1), u"卷面成绩", ROLE_SYSTEM_STATICTEXT, false}};
  bool annotationsRead = true;
  std::string unanswered;
  for (const auto& control : controls) {
    const Accessible got = AccessibleOf(control.window);
    const std::string what = UnicodeToUtf8(control.name) + " (role " + std::to_string(control.role) + ")";
    // Wine serves some controls' accessible objects, and answers for the others with a plain
    // client object of the window's text: that says nothing of what Windows serves.
    if (UnderWine() && (got.found != S_OK || (got.role == ROLE_SYSTEM_CLIENT && control.role != ROLE_SYSTEM_CLIENT))) {
      unanswered += " " + what;
      continue;
    }
    ASSERT_EQ(got.found, S_OK) << what;
    EXPECT_EQ(got.name, control.name) << what;
    EXPECT_EQ(got.role, control.role) << what;
    if (!control.result) {
      EXPECT_EQ(got.description.find(u"Result"), std::u16string::npos) << what;
    } else if (UnderWine() && got.description.empty()) {
      annotationsRead = false;
    } else {
      EXPECT_EQ(got.description.rfind(u"Result:", 0), 0U) << what;
    }
  }
  CoUninitialize();
  if (!unanswered.empty()) GTEST_SKIP() << "Wine gives no accessible object for" << unanswered;
  if (!annotationsRead) GTEST_SKIP() << "names and roles checked; Wine's accessible objects read no annotations";
}

// The family of the font the system really gives for `name` (a substitute answers to the name
// it stands for everywhere but in its outline metrics).
std::wstring RealFamilyFor(const wchar_t* name) {
  HFONT font = CreateFontW(-19, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, name);
  HDC screen = GetDC(nullptr);
  HGDIOBJ previous = SelectObject(screen, font);
  std::wstring family;
  if (const UINT size = GetOutlineTextMetricsW(screen, 0, nullptr); size > 0) {
    std::vector<char> buffer(size);
    auto* metrics = reinterpret_cast<OUTLINETEXTMETRICW*>(buffer.data());
    GetOutlineTextMetricsW(screen, size, metrics);
    family = reinterpret_cast<const wchar_t*>(buffer.data() + reinterpret_cast<std::size_t>(metrics->otmpFamilyName));
  }
  SelectObject(screen, previous);
  ReleaseDC(nullptr, screen);
  DeleteObject(font);
  return family;
}

// Without SimSun the program's own Song face stands in, with SimSun's line height: the
// auto-height fields are 27 pixels high, as designed.
TEST(StartUp, TheBuiltInSongFaceStandsInForAMissingSimSun) {
  for (const wchar_t* name : {L"SimSun", L"宋体"}) {
    const std::wstring family = RealFamilyFor(name);
    if (family == L"SimSun" || family == L"宋体") GTEST_SKIP() << "this system has SimSun itself";
  }
  HDC dc = GetDC(Coursework());
  HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(Coursework(), WM_GETFONT, 0, 0)));
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, face);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, previous);
  ReleaseDC(Coursework(), dc);
  // A 19-pixel line at the designed density, so the fields that follow their font are 27 high.
  const int density = ExpectedPixelsPerInch();
  EXPECT_STREQ(face, L"ScoreHelper Song");
  EXPECT_EQ(metrics.tmHeight, MulDiv(19, density, 96));
  for (HWND field : {Coursework(), Target(), Total()}) {
    const RECT bounds = BoundsInForm(field);
    EXPECT_EQ(bounds.bottom - bounds.top, MulDiv(27, density, 96));
  }
}

// The fields as the program starts, before each test.
class ScoreWindow : public testing::Test {
 protected:
  void SetUp() override {
    SetText(Exam(), u"60");
    SetText(Coursework(), u"0");
    SetText(Target(), u"60");
    SetText(Total(), u"100");
    SendMessageW(Ratio(), CB_SETCURSEL, 1, 0);
  }
};

TEST_F(ScoreWindow, ApplicationWindowOwnsTheFormAndCarriesTheTitle) {
  HWND application = forms::win32::ApplicationWindow();
  ASSERT_NE(application, nullptr);
  EXPECT_EQ(GetWindow(FormWindow(), GW_OWNER), application);
  EXPECT_EQ(Text(application), u"Scorehelper");  // this program is ScoreHelper.WindowTests.exe
  EXPECT_EQ(GetWindowLongPtrW(FormWindow(), GWL_EXSTYLE) & WS_EX_APPWINDOW, 0);
}

TEST_F(ScoreWindow, ControlsAreTheNativeOnes) {
  EXPECT_NE(GetWindowLongPtrW(Exam(), GWL_STYLE) & ES_CENTER, 0);
  EXPECT_EQ(GetWindowLongPtrW(Ratio(), GWL_STYLE) & CBS_DROPDOWNLIST, CBS_DROPDOWNLIST);
  EXPECT_EQ(GetWindowLongPtrW(Calculate(), GWL_STYLE) & BS_DEFPUSHBUTTON, 0);
}

TEST_F(ScoreWindow, TabVisitsTheFieldsInTabOrderAndOnlyTheCourseworkFieldSelectsAll) {
  ClickWith(Coursework());
  ASSERT_EQ(FocusedWindow(), Coursework());
  for (HWND edit : {Exam(), Target(), Total()}) SendMessageW(edit, EM_SETSEL, 1, 1);

  const HWND order[] = {Exam(), Calculate(), Ratio(), Target(), Total(), Coursework()};
  for (HWND expected : order) {
    PressKey(VK_TAB);
    ASSERT_EQ(FocusedWindow(), expected);
    if (expected == Coursework()) {
      EXPECT_EQ(Selection(expected), std::make_pair(DWORD{0}, DWORD{1}));
    } else if (expected == Exam() || expected == Target() || expected == Total()) {
      const auto [start, end] = Selection(expected);
      EXPECT_EQ(start, end) << "entering a field without AutoSelect selected text";
    }
  }
}

TEST_F(ScoreWindow, ClickingIntoTheCourseworkFieldSelectsNothing) {
  ClickWith(Exam());
  SendMessageW(Coursework(), EM_SETSEL, 1, 1);
  ClickWith(Coursework());
  ASSERT_EQ(FocusedWindow(), Coursework());
  const auto [start, end] = Selection(Coursework());
  EXPECT_EQ(start, end);
}

TEST_F(ScoreWindow, ExamFieldTakesFourCharactersTypedOrPasted) {
  SetText(Exam(), u"");
  Type(Exam(), u"12345");
  EXPECT_EQ(Text(Exam()), u"1234");

  PutOnClipboard(u"98765");
  SetText(Exam(), u"");
  SendMessageW(Exam(), WM_PASTE, 0, 0);
  EXPECT_EQ(Text(Exam()), u"9876");

  SetText(Exam(), u"12");
  SendMessageW(Exam(), EM_SETSEL, 2, 2);
  SendMessageW(Exam(), WM_PASTE, 0, 0);
  EXPECT_EQ(Text(Exam()), u"1298");

  // The limit is the user's; the program's own texts are not cut.
  SetText(Exam(), u"123456");
  EXPECT_EQ(Text(Exam()), u"123456");
}

struct CalculationCase {
  std::u16string exam;
  std::u16string target;
  std::u16string ratio;
  std::u16string coursework;
  std::u16string total;
};

class Calculation : public ScoreWindow, public testing::WithParamInterface<CalculationCase> {};

TEST_P(Calculation, ButtonWritesCourseworkAndTotal) {
  const CalculationCase& c = GetParam();
  SetText(Exam(), c.exam);
  SetText(Target(), c.target);
  SendMessageW(Ratio(), CB_SETCURSEL, static_cast<WPARAM>(RatioIndex(c.ratio)), 0);
  SendMessageW(Calculate(), BM_CLICK, 0, 0);
  Sync();
  EXPECT_EQ(Text(Coursework()), c.coursework);
  EXPECT_EQ(Text(Total()), c.total);
}

INSTANTIATE_TEST_SUITE_P(Table, Calculation,
                         testing::Values(CalculationCase{u"60", u"60", u"3:7", u"60", u"60.00"},
                                         CalculationCase{u"50", u"60", u"3:7", u"83", u"59.90"},
                                         CalculationCase{u"100", u"60", u"3:7", u"-33", u"60.10"},
                                         CalculationCase{u"0", u"60", u"2:8", u"300", u"60.00"},
                                         CalculationCase{u"60", u"61", u"4:6", u"62", u"60.80"},
                                         CalculationCase{u"60", u"63", u"4:6", u"68", u"63.20"},
                                         CalculationCase{u"70", u"49", u"3:7", u" 0", u"49.00"},
                                         CalculationCase{u"100", u"69.9", u"3:7", u"-0", u"70.00"}));

struct ErrorCase {
  std::u16string exam;
  std::u16string target;
  std::u16string message;
};

const std::u16string kLongTarget = std::u16string(100, u'7') + u"x" + std::u16string(100, u'7');

class ErrorBoxShown : public ScoreWindow, public testing::WithParamInterface<ErrorCase> {};

TEST_P(ErrorBoxShown, WithTheMessageAndTheTitleWhileTheWindowWaits) {
  const ErrorCase& c = GetParam();
  SetText(Exam(), c.exam);
  SetText(Target(), c.target);
  const ErrorBox box = ClickExpectingErrorBox(Calculate());
  EXPECT_EQ(box.text, c.message);
  EXPECT_EQ(box.caption, u"Scorehelper");
  EXPECT_TRUE(box.formDisabled);
  EXPECT_TRUE(box.applicationWindowDisabled);

  EXPECT_EQ(Text(Coursework()), u"0");
  EXPECT_EQ(Text(Total()), u"100");
  EXPECT_TRUE(IsWindowEnabled(FormWindow()));
  EXPECT_TRUE(IsWindowEnabled(forms::win32::ApplicationWindow()));
  EXPECT_EQ(FocusedWindow(), Calculate()) << "the focus did not come back to the pressed button";

  // Still usable afterwards.
  SetText(Exam(), u"60");
  SetText(Target(), u"60");
  SendMessageW(Calculate(), BM_CLICK, 0, 0);
  Sync();
  EXPECT_EQ(Text(Total()), u"60.00");
}

INSTANTIATE_TEST_SUITE_P(Inputs, ErrorBoxShown,
                         testing::Values(ErrorCase{u"abc", u"60", u"'abc' is not a valid floating point value."},
                                         ErrorCase{u"", u"60", u"'' is not a valid floating point value."},
                                         ErrorCase{u"60", u"1e400", u"Floating point overflow."},
                                         // Long, with the one bad character in the middle: shown whole.
                                         ErrorCase{u"60", kLongTarget, u"'" + kLongTarget + u"' is not a valid floating point value."}));

TEST_F(ScoreWindow, WheelChangesTheRatioOnlyWhileTheBoxHasTheFocus) {
  const auto wheelDown = [] {
    RECT box{};
    GetWindowRect(Ratio(), &box);
    SendMessageW(Ratio(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), MAKELPARAM(box.left + 4, box.top + 4));
  };
  ClickWith(Target());
  ASSERT_EQ(FocusedWindow(), Target());
  wheelDown();
  EXPECT_EQ(SendMessageW(Ratio(), CB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(FocusedWindow(), Target());

  ClickWith(Exam());
  PressKey(VK_TAB);
  PressKey(VK_TAB);
  ASSERT_EQ(FocusedWindow(), Ratio());
  wheelDown();
  EXPECT_EQ(SendMessageW(Ratio(), CB_GETCURSEL, 0, 0), 2);
}

TEST_F(ScoreWindow, EnterAndEscapeInAFieldDoNotPressTheButton) {
  SetText(Coursework(), u"untouched");
  ClickWith(Target());
  ASSERT_EQ(FocusedWindow(), Target());
  PressKey(VK_RETURN);
  PressKey(VK_ESCAPE);
  EXPECT_EQ(Text(Coursework()), u"untouched");
  EXPECT_TRUE(IsWindowVisible(FormWindow()));
}

TEST_F(ScoreWindow, ExamFieldStretchesWithTheWindowAndNothingElseMoves) {
  RECT window{};
  GetWindowRect(FormWindow(), &window);
  const RECT targetBefore = BoundsInForm(Target());
  const int width = window.right - window.left;
  const int height = window.bottom - window.top;
  SetWindowPos(FormWindow(), nullptr, 0, 0, width + 100, height + 50, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  Sync();

  const RECT exam = BoundsInForm(Exam());
  EXPECT_EQ(exam.left, 40);
  EXPECT_EQ(exam.top, 56);
  EXPECT_EQ(exam.right - exam.left, 173);
  EXPECT_EQ(exam.bottom - exam.top, 77);
  const RECT targetAfter = BoundsInForm(Target());
  EXPECT_TRUE(EqualRect(&targetBefore, &targetAfter));

  SetWindowPos(FormWindow(), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  Sync();
  const RECT restored = BoundsInForm(Exam());
  EXPECT_EQ(restored.right - restored.left, 73);
  EXPECT_EQ(restored.bottom - restored.top, 27);
}

// Anchoring in the screen's pixels: the exam field keeps its distances to the four edges,
// whatever the density.
TEST_F(ScoreWindow, DensityAtStartExamFieldStretchesWithTheWindow) {
  const int density = ExpectedPixelsPerInch();
  auto pixels = [density](int units) { return MulDiv(units, density, 96); };
  RECT window{};
  GetWindowRect(FormWindow(), &window);
  const int width = window.right - window.left;
  const int height = window.bottom - window.top;
  const RECT targetBefore = BoundsInForm(Target());
  SetWindowPos(FormWindow(), nullptr, 0, 0, width + pixels(100), height + pixels(50),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  Sync();

  const RECT exam = BoundsInForm(Exam());
  EXPECT_EQ(exam.left, pixels(40));
  EXPECT_EQ(exam.top, pixels(56));
  EXPECT_EQ(exam.right - exam.left, pixels(173));
  EXPECT_EQ(exam.bottom - exam.top, pixels(77));
  const RECT targetAfter = BoundsInForm(Target());
  EXPECT_TRUE(EqualRect(&targetBefore, &targetAfter));

  SetWindowPos(FormWindow(), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  Sync();
}

// Windows tells a form that moved to a screen of another density with WM_DPICHANGED and the
// frame it suggests; the layout and fonts follow, and come back on the way back.
TEST_F(ScoreWindow, DensityChangeRescalesTheFormAndItsControls) {
  const int before = forms::win32::RecordedPixelsPerInch(FormWindow());
  ASSERT_EQ(before, 96) << "this test starts from the designed density";
  RECT window{};
  GetWindowRect(FormWindow(), &window);
  const SIZE client = ClientSize(FormWindow());
  const int frameWidth = (window.right - window.left) - client.cx;
  const int frameHeight = (window.bottom - window.top) - client.cy;

  for (const int density : {192, 144, 96}) {
    const DensityLayout& layout = *LayoutAt(density);
    RECT suggested{window.left, window.top, window.left + layout.client.cx + frameWidth,
                   window.top + layout.client.cy + frameHeight};
    SendMessageW(FormWindow(), WM_DPICHANGED, MAKEWPARAM(density, density), reinterpret_cast<LPARAM>(&suggested));
    Sync();
    SCOPED_TRACE(density);
    ExpectLayout(layout);
  }
}

enum class FocusBy { Click, Tab };

struct ButtonKeyCase {
  FocusBy focusBy;
  WPARAM key;
};

class ButtonKey : public ScoreWindow, public testing::WithParamInterface<ButtonKeyCase> {};

TEST_P(ButtonKey, PressesTheFocusedButtonHoweverItGotTheFocus) {
  if (GetParam().focusBy == FocusBy::Click) {
    ClickWith(Calculate());  // a press of its own, undone below
  } else {
    ClickWith(Exam());
    PressKey(VK_TAB);
  }
  ASSERT_EQ(FocusedWindow(), Calculate());
  SetText(Coursework(), u"untouched");
  SetText(Total(), u"untouched");

  PressKey(GetParam().key);
  EXPECT_EQ(Text(Coursework()), u"60");
  EXPECT_EQ(Text(Total()), u"60.00");
  EXPECT_EQ(FocusedWindow(), Calculate());
}

INSTANTIATE_TEST_SUITE_P(EnterAndSpace, ButtonKey,
                         testing::Values(ButtonKeyCase{FocusBy::Click, VK_RETURN}, ButtonKeyCase{FocusBy::Tab, VK_RETURN},
                                         ButtonKeyCase{FocusBy::Click, VK_SPACE}, ButtonKeyCase{FocusBy::Tab, VK_SPACE}));

// Sets the user's decimal separator and tells every window, as the control panel does;
// restores the previous one at the end.
class UserDecimalSeparator {
 public:
  UserDecimalSeparator() { GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved_, 8); }
  ~UserDecimalSeparator() { Set(saved_); }
  void Set(const wchar_t* separator) {
    SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator);
    DWORD_PTR result = 0;
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"), SMTO_ABORTIFHUNG,
                        5000, &result);
    Sync();
  }

 private:
  wchar_t saved_[8] = L".";
};

TEST_F(ScoreWindow, DecimalSeparatorFollowsTheUsersSettingsWhenTheyChange) {
  UserDecimalSeparator separator;
  separator.Set(L",");
  SetText(Target(), u"60,0");
  SendMessageW(Calculate(), BM_CLICK, 0, 0);
  Sync();
  EXPECT_EQ(Text(Total()), u"60.00");

  SetText(Target(), u"60.0");
  EXPECT_EQ(ClickExpectingErrorBox(Calculate()).text, u"'60.0' is not a valid floating point value.");

  separator.Set(L".");
  SendMessageW(Calculate(), BM_CLICK, 0, 0);
  Sync();
  EXPECT_EQ(Text(Total()), u"60.00");
}

TEST_F(ScoreWindow, MinimisingTheFormMinimisesTheApplicationAndRestoringBringsItBack) {
  HWND application = forms::win32::ApplicationWindow();
  SendMessageW(FormWindow(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  Sync();
  EXPECT_TRUE(IsIconic(application));
  EXPECT_FALSE(IsWindowVisible(FormWindow()));

  SendMessageW(application, WM_SYSCOMMAND, SC_RESTORE, 0);
  Sync();
  EXPECT_FALSE(IsIconic(application));
  EXPECT_TRUE(IsWindowVisible(FormWindow()));
  EXPECT_EQ(Text(Coursework()), u"0");
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();  // listing needs no window (nor display)
  StartApplication();
  const int failures = RUN_ALL_TESTS();
  const bool closed = CloseApplication();
  if (!closed) std::fprintf(stderr, "The application did not end when its main form was closed.\n");
  return failures != 0 || !closed ? 1 : 0;
}
