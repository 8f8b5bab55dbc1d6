#pragma once
// How the main window opens, from the show command the program was started with
// (STARTUPINFO.wShowWindow, when STARTF_USESHOWWINDOW is set).

namespace forms::win32 {

enum class StartupState { Normal, Maximized, Minimized };

// SW_SHOWMAXIMIZED (3) opens maximised, SW_SHOWMINNOACTIVE (7) minimised, everything else
// (no show command included) normal.
constexpr StartupState StartupStateOfShowCommand(bool hasShowCommand, unsigned showCommand) {
  if (!hasShowCommand) return StartupState::Normal;
  if (showCommand == 3) return StartupState::Maximized;
  if (showCommand == 7) return StartupState::Minimized;
  return StartupState::Normal;
}

}  // namespace forms::win32
