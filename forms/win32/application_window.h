#pragma once
// The hidden application window: it owns every form, so the forms have no taskbar buttons of
// their own and it carries the one button, titled with the application's title. Minimising the
// main form minimises it, which hides the forms it owns until it is restored.

#include "forms/shortcut.h"
#include "forms/win32/startup_state.h"
#include "forms/win32/windows_api.h"

namespace forms::win32 {

// The start-up show command for the first form shown; Normal for every later one.
StartupState TakeStartupState();
// Shows the taskbar button, minimised (forms hidden) or not.
void ShowApplicationWindow(bool minimized);
void MinimizeApplication();

// Sent by the message loop to a form for a key pressed in it with a shortcut's modifiers: WPARAM
// the TShortCut. The form answers 1 when it has that shortcut (and has run its command).
inline constexpr UINT kShortCutMessage = WM_APP + 2;

}  // namespace forms::win32
