#pragma once
// The native windows behind the layer's objects, for code that talks to Windows directly
// (tests driving the real window, the application's own plumbing).

#include "forms/win32/windows_api.h"

class TControl;
class TForm;

namespace forms::win32 {

// Implemented by every peer that owns a window.
class WindowHolder {
 public:
  virtual ~WindowHolder() = default;
  virtual HWND Window() const = 0;
};

// nullptr while the object has no window.
HWND WindowOf(const TControl& control);
HWND WindowOf(const TForm& form);
// The hidden window that owns the forms and stands for the program on the taskbar.
HWND ApplicationWindow();

}  // namespace forms::win32
