#pragma once
// Drives the real score helper window from a second thread through Win32 messages, as a user's
// input and the system would: the window's own thread runs the application's message loop.

#include "forms/win32/windows_api.h"

#include <string>

namespace window_test {

// Starts the application with its main form on a thread of its own and waits until it runs.
void StartApplication();
// Closes the main form as its close button does; true when the application's loop then ended.
bool CloseApplication();

DWORD UiThreadId();
// Returns once the window's thread has handled every message posted to it so far.
void Sync();

std::u16string Text(HWND window);
void SetText(HWND window, const std::u16string& text);
HWND FocusedWindow();
// The selected range of an edit field, as [start, end).
std::pair<DWORD, DWORD> Selection(HWND edit);
// A key pressed and released in the focused control, through the message loop.
void PressKey(WPARAM virtualKey);
// A left click in the control's top-left corner.
void ClickWith(HWND control);
void Type(HWND edit, const std::u16string& text);
void PutOnClipboard(const std::u16string& text);

// The control's rectangle in its form's client coordinates.
RECT BoundsInForm(HWND control);

// An error box the window's thread opened: its caption and text, read before it is closed.
struct ErrorBox {
  std::u16string caption;
  std::u16string text;
  bool formDisabled = false;
  bool applicationWindowDisabled = false;
};
// A visible system dialog or message box of the window's thread, or null.
HWND FindErrorBox();
// A message box's text.
std::u16string ErrorBoxText(HWND box);
// Posts a click to the button and returns the error box it leads to (closing it), or an empty
// caption when none opened within a few seconds.
ErrorBox ClickExpectingErrorBox(HWND button);

}  // namespace window_test
