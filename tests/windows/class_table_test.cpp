// A class table dropped on the real window as the shell drops it (WM_DROPFILES with an HDROP),
// the system's save dialog and its overwrite question answered from the test's thread, the
// file compared byte for byte.

#include "forms/win32/windows_api.h"

#include <gtest/gtest.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "forms/win32/window_of.h"
#include "tests/table/class_table_cases.h"
#include "tests/windows/window_driver.h"
#include "ui/Unit1.h"

using namespace window_test;

namespace {

constexpr int kFileNameCombo = 0x47C;  // cmb13: the save dialog's file name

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
  const UnusableTableCase& c = kUnusableTableCases[0];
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

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  StartApplication();
  const int failures = RUN_ALL_TESTS();
  const bool closed = CloseApplication();
  return failures != 0 || !closed ? 1 : 0;
}
