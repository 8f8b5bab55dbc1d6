#pragma once
// The hidden application window: it owns every form, so the forms have no taskbar buttons of
// their own and it carries the one button, titled with the application's title. Minimising the
// main form minimises it, which hides the forms it owns until it is restored.

#include "forms/win32/startup_state.h"

namespace forms::win32 {

// The start-up show command for the first form shown; Normal for every later one.
StartupState TakeStartupState();
// Shows the taskbar button, minimised (forms hidden) or not.
void ShowApplicationWindow(bool minimized);
void MinimizeApplication();

}  // namespace forms::win32
