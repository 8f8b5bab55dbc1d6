// The built program as Windows starts it: the start-up show command, and exit code 0 when its
// window is closed.

#include "forms/win32/windows_api.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

// The program's path relative to this test's directory (set by the build).
std::wstring ProgramPath() {
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring path(self);
  path.resize(path.find_last_of(L"\\/") + 1);
  return path + SCOREHELPER_RELATIVE_PATH;
}

std::wstring ClassName(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

struct ProgramWindows {
  HWND application = nullptr;
  HWND form = nullptr;
};

struct WindowSearch {
  DWORD processId;
  ProgramWindows found;
};

BOOL CALLBACK NoteProgramWindow(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<WindowSearch*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != search->processId) return TRUE;
  if (ClassName(window) == L"FormsApplication") search->found.application = window;
  if (ClassName(window) == L"FormsForm") search->found.form = window;
  return TRUE;
}

ProgramWindows FindWindowsOf(DWORD processId) {
  WindowSearch search{processId, {}};
  EnumWindows(NoteProgramWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

class RunningProgram {
 public:
  explicit RunningProgram(WORD showCommand) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = showCommand;
    std::wstring commandLine = L"\"" + ProgramPath() + L"\"";
    started_ = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                              &process_) != FALSE;
    if (started_) WaitForInputIdle(process_.hProcess, 20000);
  }
  ~RunningProgram() {
    if (!started_) return;
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process_.hProcess, 99);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }

  bool Started() const { return started_; }
  // The windows once the program has shown itself: the form visible, or the application
  // minimised. The form exists a moment before it is shown, and WaitForInputIdle may return
  // before either.
  ProgramWindows Windows() const {
    ProgramWindows windows;
    for (int attempt = 0; attempt < 400; ++attempt) {
      windows = FindWindowsOf(process_.dwProcessId);
      if (windows.form != nullptr && windows.application != nullptr &&
          (IsWindowVisible(windows.form) || IsIconic(windows.application))) {
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return windows;
  }
  // Closes the form as its close button does; the exit code, or -1 if the program kept running.
  long CloseAndWait() const {
    PostMessageW(Windows().form, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process_.hProcess, 20000) != WAIT_OBJECT_0) return -1;
    DWORD code = 0;
    GetExitCodeProcess(process_.hProcess, &code);
    return static_cast<long>(code);
  }

 private:
  bool started_ = false;
  PROCESS_INFORMATION process_{};
};

TEST(Program, OpensNormallyAndEndsWithExitCodeZeroWhenClosed) {
  RunningProgram program(SW_SHOWNORMAL);
  ASSERT_TRUE(program.Started());
  const ProgramWindows windows = program.Windows();
  ASSERT_NE(windows.form, nullptr);
  EXPECT_TRUE(IsWindowVisible(windows.form));
  EXPECT_FALSE(IsZoomed(windows.form));
  EXPECT_EQ(GetWindow(windows.form, GW_OWNER), windows.application);
  EXPECT_EQ(program.CloseAndWait(), 0);
}

TEST(Program, OpensMaximisedWhenStartedSo) {
  RunningProgram program(SW_SHOWMAXIMIZED);
  ASSERT_TRUE(program.Started());
  const ProgramWindows windows = program.Windows();
  ASSERT_NE(windows.form, nullptr);
  EXPECT_TRUE(IsZoomed(windows.form));
  EXPECT_EQ(program.CloseAndWait(), 0);
}

TEST(Program, OpensMinimisedWhenStartedMinimisedWithoutActivation) {
  RunningProgram program(SW_SHOWMINNOACTIVE);
  ASSERT_TRUE(program.Started());
  const ProgramWindows windows = program.Windows();
  ASSERT_NE(windows.form, nullptr);
  EXPECT_TRUE(IsIconic(windows.application));
  EXPECT_FALSE(IsWindowVisible(windows.form));
  EXPECT_EQ(program.CloseAndWait(), 0);
}

TEST(Program, OtherShowCommandsOpenNormally) {
  RunningProgram program(SW_SHOWMINIMIZED);
  ASSERT_TRUE(program.Started());
  const ProgramWindows windows = program.Windows();
  ASSERT_NE(windows.form, nullptr);
  EXPECT_TRUE(IsWindowVisible(windows.form));
  EXPECT_FALSE(IsIconic(windows.application));
  EXPECT_EQ(program.CloseAndWait(), 0);
}

}  // namespace
