#pragma once
// The child window behind a control, and what every control peer does with it. Styles Windows
// fixes at creation (an edit's alignment, a combo box's kind) are changed by re-creating the
// window in place: same position in the tab order, text, font, bounds and name.

#include "forms/win32/windows_api.h"

#include <optional>
#include <string>

#include "forms/backend.h"
#include "forms/win32/gdi_objects.h"
#include "forms/win32/window_of.h"

namespace forms::win32 {

class NativeControl : public WindowHolder {
 public:
  NativeControl(const wchar_t* windowClass, DWORD style, DWORD extendedStyle, HWND parent);
  ~NativeControl() override;
  NativeControl(const NativeControl&) = delete;
  NativeControl& operator=(const NativeControl&) = delete;

  HWND Window() const override { return window_; }
  // The control behind a window this layer made, or nullptr.
  static NativeControl* Of(HWND window);

  // A WM_COMMAND notification the control sent its form.
  virtual void Notify(WORD /*code*/) {}
  COLORREF TextColor() const { return textColor_; }
  // The component's name, by which tests find the window.
  const std::string& Name() const { return name_; }

  void SetControlName(const std::string& name);
  void SetControlBounds(const TBounds& bounds);
  void SetControlFont(const TFont& font);
  void SetControlText(const UnicodeString& text);
  // Places and draws the control again at its form's density, which has just changed.
  void Rescale();
  UnicodeString ControlText() const;
  void FocusControl();
  bool ControlFocused() const;
  // Kept across a re-created window.
  void SetControlAccessibleDescription(const UnicodeString& text);

 protected:
  DWORD Style() const { return style_; }
  const TBounds& ControlBounds() const { return bounds_; }
  int PixelsPerInch() const;
  void Recreate(DWORD style);
  // Extra window height beyond the bounds (a combo box's drop-down list).
  virtual int ExtraHeightInPixels() const { return 0; }
  // Messages to the window before its own procedure; true when handled, with *result set.
  virtual bool HandleMessage(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/, LRESULT* /*result*/) {
    return false;
  }
  // Runs after the window is (re)created, to restore state the window holds itself.
  virtual void WindowCreated() {}
  // Runs after the control was rescaled to a new density.
  virtual void Rescaled() {}

 private:
  HWND CreateNativeWindow(DWORD style, HWND insertAfter);
  void Attach(HWND window);
  static LRESULT CALLBACK SubclassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                            UINT_PTR id, DWORD_PTR data);

  const wchar_t* windowClass_;
  DWORD style_;
  DWORD extendedStyle_;
  HWND parent_;
  HWND window_ = nullptr;
  std::string name_;
  UnicodeString accessibleDescription_;
  TBounds bounds_;
  std::optional<TFont> fontRequest_;
  FontHandle font_;
  COLORREF textColor_ = GetSysColor(COLOR_WINDOWTEXT);
};

// A control peer of interface `Interface` on a native control.
template <class Interface>
class NativeControlPeer : public Interface, public NativeControl {
 public:
  using NativeControl::NativeControl;

  void SetName(const std::string& name) override { SetControlName(name); }
  void SetBounds(const TBounds& bounds) override { SetControlBounds(bounds); }
  void SetFont(const TFont& font) override { SetControlFont(font); }
  void SetText(const UnicodeString& text) override { SetControlText(text); }
  UnicodeString Text() const override { return ControlText(); }
  void SetFocus() override { FocusControl(); }
  bool Focused() const override { return ControlFocused(); }
  void SetAccessibleDescription(const UnicodeString& text) override { SetControlAccessibleDescription(text); }
};

}  // namespace forms::win32
