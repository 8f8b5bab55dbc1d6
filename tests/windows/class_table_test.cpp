// A class table dropped on the real window as the shell drops it (WM_DROPFILES with an HDROP),
// the system's save dialog and its overwrite question answered from the test's thread, the
// file compared byte for byte.

#include "forms/win32/windows_api.h"

#include <gtest/gtest.h>
#include <oleacc.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "forms/win32/choice_dialog.h"
#include "forms/win32/open_dialog.h"
#include "forms/win32/window_of.h"
#include "messages/translate.h"
#include "table/table_job.h"
#include "tests/table/class_table_cases.h"
#include "tests/windows/window_driver.h"
#include "ui/Unit1.h"

using namespace window_test;

namespace {

constexpr int kFileNameCombo = 0x47C;  // cmb13: the save dialog's file name
constexpr int kFileTypeCombo = 0x470;  // cmb1: a file dialog's types, from its filter

const wchar_t* Wide(const std::u16string& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }

void PostDrop(HWND form, const std::u16string& path) {
  const std::size_t bytes = sizeof(DROPFILES) + (path.size() + 2) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GHND, bytes);  // zeroed: the list ends in two nulls
  auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
  drop->pFiles = sizeof(DROPFILES);
  drop->fWide = TRUE;
  std::copy(path.begin(), path.end(), reinterpret_cast<char16_t*>(drop + 1));
  GlobalUnlock(memory);
  PostMessageW(form, WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
}

// The system dialog of the window's thread that takes input: a box over the save dialog
// disables it.
BOOL CALLBACK TakeEnabledDialog(HWND window, LPARAM data) {
  wchar_t name[16] = {};
  GetClassNameW(window, name, 16);
  if (!IsWindowVisible(window) || !IsWindowEnabled(window) || std::wstring(name) != L"#32770") return TRUE;
  *reinterpret_cast<HWND*>(data) = window;
  return FALSE;
}

bool IsSaveDialog(HWND dialog) { return GetDlgItem(dialog, kFileNameCombo) != nullptr; }
bool IsChoiceDialog(HWND dialog) { return GetDlgItem(dialog, forms::win32::kChoiceListId) != nullptr; }

// The choice dialog, once it is open.
HWND NextChoiceDialog() {
  for (int attempt = 0; attempt < 1000; ++attempt) {
    HWND dialog = nullptr;
    EnumThreadWindows(UiThreadId(), TakeEnabledDialog, reinterpret_cast<LPARAM>(&dialog));
    if (dialog != nullptr && IsChoiceDialog(dialog)) return dialog;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return nullptr;
}

// Ctrl+O as the keyboard gives it, to the window in the foreground.
void PressCtrlO() {
  INPUT keys[4] = {};
  const WORD codes[4] = {VK_CONTROL, 'O', 'O', VK_CONTROL};
  for (int i = 0; i < 4; ++i) {
    keys[i].type = INPUT_KEYBOARD;
    keys[i].ki.wVk = codes[i];
    keys[i].ki.dwFlags = i >= 2 ? KEYEVENTF_KEYUP : 0;
  }
  SendInput(4, keys, sizeof(INPUT));
}

// The next system dialog of the window's thread that is not `previous`, waiting a while: the
// save dialog, or with `messageBox` a message box with its text in place.
HWND NextDialog(HWND previous = nullptr, bool messageBox = false) {
  for (int attempt = 0; attempt < 1000; ++attempt) {
    HWND dialog = nullptr;
    EnumThreadWindows(UiThreadId(), TakeEnabledDialog, reinterpret_cast<LPARAM>(&dialog));
    const bool wanted = dialog != nullptr && dialog != previous &&
                        (messageBox ? !IsSaveDialog(dialog) && !ErrorBoxText(dialog).empty() : IsSaveDialog(dialog));
    if (wanted) return dialog;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return nullptr;
}

void Press(HWND dialog, int button) {
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
  for (int attempt = 0; attempt < 500 && IsWindow(dialog) && IsWindowVisible(dialog); ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// Types the name into the save dialog and presses Save.
void SaveAs(HWND dialog, const std::u16string& path) {
  ASSERT_TRUE(IsSaveDialog(dialog));
  SendMessageW(GetDlgItem(dialog, kFileNameCombo), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Wide(path)));
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
}

// The file dialog's types as its list offers them.
std::vector<std::u16string> FileTypes(HWND dialog) {
  HWND combo = GetDlgItem(dialog, kFileTypeCombo);
  std::vector<std::u16string> types;
  const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    std::u16string text(static_cast<size_t>(SendMessageW(combo, CB_GETLBTEXTLEN, i, 0)), u'\0');
    SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
    types.push_back(text);
  }
  return types;
}

// A file that scripts/test-windows names in the environment variable, by its Windows path.
std::filesystem::path FileNamedBy(const char* variable) {
  const char* value = std::getenv(variable);
  return value == nullptr ? std::filesystem::path() : std::filesystem::path(value);
}

std::string Contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "<missing>";
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ClassTableDrop : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("class-table-" + std::to_string(GetCurrentProcessId()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  std::filesystem::path Write(const std::string& name, std::string_view bytes) {
    const std::filesystem::path path = folder_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  std::vector<std::u16string> Fields() const {
    return {Text(forms::win32::WindowOf(*Form1->Edit1)), Text(forms::win32::WindowOf(*Form1->Edit2)),
            Text(forms::win32::WindowOf(*Form1->Edit3)), Text(forms::win32::WindowOf(*Form1->Edit4))};
  }

  std::filesystem::path folder_;
};

TEST_F(ClassTableDrop, SavesTheBytesScorecalcWrites) {
  const ClassTableCase& c = kClassTableCases[1];  // byte order mark, CRLF, the target field as default
  SetText(forms::win32::WindowOf(*Form1->Edit3), u"60");
  const std::vector<std::u16string> before = Fields();
  const std::filesystem::path table = Write("class.csv", c.input);
  const std::filesystem::path saved = folder_ / "class-scores.csv";
  Write("class-scores.csv", "old");

  PostDrop(forms::win32::WindowOf(*Form1), table.u16string());
  HWND dialog = NextDialog();
  ASSERT_NE(dialog, nullptr);
  SaveAs(dialog, saved.u16string());
  // The file is there: the system asks first; "No" leaves it and returns to the dialog.
  HWND question = NextDialog(dialog, true);
  ASSERT_NE(question, nullptr);
  Press(question, IDNO);
  EXPECT_EQ(Contents(saved), "old");
  SaveAs(dialog, saved.u16string());
  question = NextDialog(dialog, true);
  ASSERT_NE(question, nullptr);
  Press(question, IDYES);
  HWND summary = NextDialog(question, true);
  ASSERT_NE(summary, nullptr);
  EXPECT_EQ(ErrorBoxText(summary), u"2 rows computed, 0 with an error, saved to '" + saved.u16string() + u"'.");
  Press(summary, IDOK);
  Sync();

  EXPECT_EQ(Contents(saved), c.output);
  EXPECT_EQ(Fields(), before);
  // No temporary file is left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), std::filesystem::directory_iterator()), 2);
}

TEST_F(ClassTableDrop, UnusableTableGivesTheErrorBoxAndWritesNothing) {
  const UnusableTableCase& c = kUnusableTableCases[1];  // a quote never closed
  const std::filesystem::path table = Write("names.csv", c.input);
  PostDrop(forms::win32::WindowOf(*Form1), table.u16string());
  HWND box = NextDialog(nullptr, true);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(ErrorBoxText(box), u"'" + table.u16string() + u"': " + std::u16string(c.reason, c.reason + std::strlen(c.reason)) + u".");
  Press(box, IDOK);
  Sync();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(FindErrorBox(), nullptr);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), std::filesystem::directory_iterator()), 1);
}

// Ctrl+O opens the system's open dialog over the window; the file picked there is computed as a
// dropped one is.
TEST_F(ClassTableDrop, CtrlOOpensATableToCompute) {
  const ClassTableCase& c = kClassTableCases[1];
  SetText(forms::win32::WindowOf(*Form1->Edit3), u"60");
  const std::filesystem::path table = Write("class.csv", c.input);
  const std::filesystem::path saved = folder_ / "class-scores.csv";
  SetForegroundWindow(forms::win32::WindowOf(*Form1));
  Sync();

  PressCtrlO();
  HWND open = NextDialog();
  ASSERT_NE(open, nullptr);
  SaveAs(open, table.u16string());  // the same typing and OK as in the save dialog
  HWND save = NextDialog(open);
  ASSERT_NE(save, nullptr);
  SaveAs(save, saved.u16string());
  HWND summary = NextDialog(save, true);
  ASSERT_NE(summary, nullptr);
  Press(summary, IDOK);
  Sync();
  EXPECT_EQ(Contents(saved), c.output);
}

// A workbook picked with Ctrl+O comes back as a workbook: the open dialog offers workbooks among
// the class tables, the save dialog proposes NAME-scores.xlsx, and the copy saved holds the bytes
// the native scorecalc --table writes for it (scripts/test-windows names both files: LibreOffice's
// grade book, with its target 60 and ratio 3:7 as the form's).
TEST_F(ClassTableDrop, CtrlOOpensAWorkbookAndSavesWhatScorecalcWrites) {
  const std::filesystem::path workbook = FileNamedBy("SCOREHELPER_WORKBOOK");
  const std::filesystem::path expected = FileNamedBy("SCOREHELPER_WORKBOOK_SCORES");
  if (workbook.empty() || expected.empty()) {
    GTEST_SKIP() << "SCOREHELPER_WORKBOOK and SCOREHELPER_WORKBOOK_SCORES name no workbook and scorecalc's copy";
  }
  const std::filesystem::path table = Write("class.xlsx", Contents(workbook));
  const std::filesystem::path saved = folder_ / "class-scores.xlsx";
  SetText(forms::win32::WindowOf(*Form1->Edit3), u"60");
  SetForegroundWindow(forms::win32::WindowOf(*Form1));
  Sync();

  PressCtrlO();
  HWND open = NextDialog();
  ASSERT_NE(open, nullptr);
  const std::vector<std::u16string> openTypes = FileTypes(open);
  ASSERT_FALSE(openTypes.empty());
  EXPECT_EQ(openTypes.front(), u"Class tables (*.csv;*.txt;*.tsv;*.xlsx;*.xls)");
  SaveAs(open, table.u16string());
  HWND save = NextDialog(open);
  ASSERT_NE(save, nullptr);
  const std::u16string proposed = Text(GetDlgItem(save, kFileNameCombo));
  EXPECT_TRUE(proposed.ends_with(u"class-scores.xlsx")) << UnicodeToUtf8(proposed);
  const std::vector<std::u16string> saveTypes = FileTypes(save);
  ASSERT_FALSE(saveTypes.empty());
  EXPECT_TRUE(saveTypes.front().ends_with(u"(*.xlsx)")) << UnicodeToUtf8(saveTypes.front());
  SaveAs(save, saved.u16string());
  HWND summary = NextDialog(save, true);
  ASSERT_NE(summary, nullptr);
  EXPECT_EQ(ErrorBoxText(summary), u"8 rows computed, 2 with an error, saved to '" + saved.u16string() + u"'.");
  Press(summary, IDOK);
  Sync();

  const std::string bytes = Contents(saved);
  EXPECT_TRUE(bytes == Contents(expected)) << "the saved workbook differs from scorecalc's (" << bytes.size() << " bytes)";
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), std::filesystem::directory_iterator()), 2);
}

// A table without a known exam column: the column picked in the choice dialog is the exam's;
// cancelled, nothing is written and no box follows.
TEST_F(ClassTableDrop, ExamColumnIsPickedOrTheTableLeft) {
  const std::string input = "name,score\r\nBob,50\r\n";
  const std::filesystem::path table = Write("names.csv", input);
  const std::filesystem::path saved = folder_ / "names-scores.csv";
  SetText(forms::win32::WindowOf(*Form1->Edit3), u"60");

  PostDrop(forms::win32::WindowOf(*Form1), table.u16string());
  HWND chooser = NextChoiceDialog();
  ASSERT_NE(chooser, nullptr);
  HWND list = GetDlgItem(chooser, forms::win32::kChoiceListId);
  EXPECT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 2);
  // No column qualified: none is offered as picked, and OK waits for a pick.
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), LB_ERR);
  Press(chooser, IDOK);
  EXPECT_TRUE(IsWindowVisible(chooser));
  EXPECT_EQ(Text(GetDlgItem(chooser, forms::win32::kChoicePromptId)), u"Which column holds the exam score?");
  EXPECT_EQ(Text(chooser), u"Scorehelper");
  EXPECT_EQ(FocusedWindow(), list);
  SendMessageW(list, LB_SETCURSEL, 1, 0);
  Press(chooser, IDOK);
  HWND save = NextDialog(chooser);
  ASSERT_NE(save, nullptr);
  SaveAs(save, saved.u16string());
  HWND summary = NextDialog(save, true);
  ASSERT_NE(summary, nullptr);
  Press(summary, IDOK);
  Sync();
  TableOptions options;
  options.target = "60";
  options.examColumn = "score";
  options.totalsInTableSeparator = true;
  std::string expected;
  ScoreTable(input, options, [&expected](std::string_view piece) { expected += piece; });
  EXPECT_EQ(Contents(saved), expected);
  EXPECT_NE(expected.find("Bob,50,83,59.90,"), std::string::npos);

  std::filesystem::remove(saved);
  PostDrop(forms::win32::WindowOf(*Form1), table.u16string());
  chooser = NextChoiceDialog();
  ASSERT_NE(chooser, nullptr);
  Press(chooser, IDCANCEL);
  Sync();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(FindErrorBox(), nullptr);
  EXPECT_EQ(Contents(saved), "<missing>");
}

// What a screen reader reads of the window beside its title: MSAA's description, which the
// window has through the system's annotation service. Wine's accessible objects do not read
// annotations (S_FALSE, no text): skipped there.
TEST_F(ClassTableDrop, TheWindowDescribesCtrlOToScreenReaders) {
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  IAccessible* accessible = nullptr;
  ASSERT_EQ(AccessibleObjectFromWindow(forms::win32::WindowOf(*Form1), static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                       reinterpret_cast<void**>(&accessible)),
            S_OK);
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR description = nullptr;
  const HRESULT got = accessible->get_accDescription(self, &description);
  const std::u16string text = description != nullptr ? std::u16string(reinterpret_cast<const char16_t*>(description)) : u"";
  SysFreeString(description);
  accessible->Release();
  CoUninitialize();
  const bool wine = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
  if (wine && got == S_FALSE && text.empty()) GTEST_SKIP() << "Wine's accessible objects have no annotations";
  EXPECT_EQ(text, u"Ctrl+O opens a class table to compute; tables can also be dropped on the window.");
}

// The words the window adds are in the user's language, which Windows gives
// (GetUserPreferredUILanguages): scripts/test-windows runs this once more under a Chinese Wine
// with SCORE_TEST_LANGUAGE=zh_CN. The original form's messages are the same in every language.
TEST_F(ClassTableDrop, WordsFollowTheUserLanguageAndTheOriginalMessagesDoNot) {
  const char* wanted = std::getenv("SCORE_TEST_LANGUAGE");
  const std::string language = wanted != nullptr && *wanted != '\0' ? wanted : "en";
  const bool chinese = language == "zh_CN";
  ASSERT_EQ(std::string(UserLanguage()), language);
  SetText(forms::win32::WindowOf(*Form1->Edit3), u"60");

  const ClassTableCase& c = kClassTableCases[1];
  const std::filesystem::path table = Write("class.csv", c.input);
  const std::filesystem::path saved = folder_ / "class-scores.csv";
  PostDrop(forms::win32::WindowOf(*Form1), table.u16string());
  HWND dialog = NextDialog();
  ASSERT_NE(dialog, nullptr);
  SaveAs(dialog, saved.u16string());
  HWND summary = NextDialog(dialog, true);
  ASSERT_NE(summary, nullptr);
  EXPECT_EQ(ErrorBoxText(summary), chinese ? u"已计算 2 行，其中 0 行有错误，已保存到 '" + saved.u16string() + u"'。"
                                           : u"2 rows computed, 0 with an error, saved to '" + saved.u16string() + u"'.");
  Press(summary, IDOK);
  Sync();
  EXPECT_EQ(Contents(saved), c.output);

  const std::filesystem::path unusable = Write("open.csv", "exam\r\n\"50\r\n");
  PostDrop(forms::win32::WindowOf(*Form1), unusable.u16string());
  HWND box = NextDialog(nullptr, true);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(ErrorBoxText(box), u"'" + unusable.u16string() +
                                   (chinese ? u"': 输入不是有效的 CSV：第 2 行：带引号的字段没有结束引号."
                                            : u"': the input is not valid CSV: line 2: quoted field is never closed."));
  Press(box, IDOK);
  Sync();

  const std::filesystem::path names = Write("names.csv", "name,score\r\nBob,50\r\n");
  PostDrop(forms::win32::WindowOf(*Form1), names.u16string());
  HWND chooser = NextChoiceDialog();
  ASSERT_NE(chooser, nullptr);
  EXPECT_EQ(Text(GetDlgItem(chooser, forms::win32::kChoicePromptId)),
            chinese ? u"哪一列是卷面成绩？" : u"Which column holds the exam score?");
  EXPECT_EQ(Text(GetDlgItem(chooser, IDOK)), chinese ? u"确定" : u"OK");
  EXPECT_EQ(Text(GetDlgItem(chooser, IDCANCEL)), chinese ? u"取消" : u"Cancel");
  Press(chooser, IDCANCEL);
  Sync();

  SetText(forms::win32::WindowOf(*Form1->Edit1), u"abc");
  const ErrorBox original = ClickExpectingErrorBox(forms::win32::WindowOf(*Form1->Button1));
  EXPECT_EQ(original.text, u"'abc' is not a valid floating point value.");
  EXPECT_EQ(original.caption, u"Scorehelper");
  SetText(forms::win32::WindowOf(*Form1->Edit1), u"60");
}

TEST(PickedFileNames, OneFullNameOrAFolderAndItsNames) {
  struct Case {
    std::wstring buffer;
    size_t nameOffset;
    std::vector<std::u16string> names;
  };
  const Case cases[] = {
      {std::wstring(L"C:\\t\\a.csv\0\0", 12), 5, {u"C:\\t\\a.csv"}},
      {std::wstring(L"C:\\t\0a.csv\0b c.csv\0\0", 20), 5, {u"C:\\t\\a.csv", u"C:\\t\\b c.csv"}},
      {std::wstring(L"C:\\\0a.csv\0\0", 11), 4, {u"C:\\a.csv"}},
      {std::wstring(L"\0\0", 2), 0, {}},
  };
  for (const Case& c : cases) {
    const std::vector<UnicodeString> names = forms::win32::PickedFileNames(c.buffer.data(), c.buffer.size(), c.nameOffset);
    EXPECT_EQ(names, c.names);
  }
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  // For the run in another language, the system's own setting decides, not a variable that
  // Wine passes on from the Unix side.
  if (std::getenv("SCORE_TEST_LANGUAGE") != nullptr) {
    for (const char* name : {"LANGUAGE=", "LC_ALL=", "LC_MESSAGES=", "LANG="}) _putenv(name);
  }
  StartApplication();
  const int failures = RUN_ALL_TESTS();
  const bool closed = CloseApplication();
  return failures != 0 || !closed ? 1 : 0;
}
