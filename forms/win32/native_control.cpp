#include "forms/win32/native_control.h"

#include "forms/event_handler.h"
#include "forms/win32/accessible_description.h"
#include "forms/win32/screen_units.h"
#include "forms/win32/wide_text.h"
#include "messages/translate.h"
#include "runtime/exceptions.h"

namespace forms::win32 {
namespace {

constexpr wchar_t kControlProperty[] = L"forms.Control";
constexpr UINT_PTR kSubclassId = 1;
// Child window identifiers start above IDOK and IDCANCEL, so Enter and Esc, which the dialog
// navigation turns into those commands, never name a control.
int nextControlId = 100;

}  // namespace

NativeControl::NativeControl(const wchar_t* windowClass, DWORD style, DWORD extendedStyle, HWND parent)
    : windowClass_(windowClass), style_(style), extendedStyle_(extendedStyle), parent_(parent) {
  Attach(CreateNativeWindow(style_, HWND_BOTTOM));
}

NativeControl::~NativeControl() {
  if (window_ != nullptr) {
    if (!accessibleDescription_.empty()) SetAccessibleDescriptionOf(window_, {});
    RemoveWindowSubclass(window_, SubclassProcedure, kSubclassId);
    RemovePropW(window_, kControlProperty);
    DestroyWindow(window_);
  }
}

NativeControl* NativeControl::Of(HWND window) {
  return window != nullptr ? static_cast<NativeControl*>(GetPropW(window, kControlProperty)) : nullptr;
}

HWND NativeControl::CreateNativeWindow(DWORD style, HWND insertAfter) {
  HWND window = CreateWindowExW(extendedStyle_, windowClass_, L"", style | WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent_,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(nextControlId++)),
                                GetModuleHandleW(nullptr), nullptr);
  if (window == nullptr) throw Exception(Utf8ToUnicode(FillIn(Translate("Cannot create a window of class %1"),
                                                             {UnicodeToUtf8(FromWide(windowClass_, wcslen(windowClass_)))})));
  SetWindowPos(window, insertAfter, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return window;
}

void NativeControl::Attach(HWND window) {
  window_ = window;
  SetPropW(window_, kControlProperty, this);
  SetWindowSubclass(window_, SubclassProcedure, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

void NativeControl::Recreate(DWORD style) {
  if (style == style_) return;
  const UnicodeString text = ControlText();
  const bool hadFocus = ControlFocused();
  HWND old = window_;
  style_ = style;
  Attach(CreateNativeWindow(style_, old));
  if (!accessibleDescription_.empty()) {
    SetAccessibleDescriptionOf(old, {});
    SetAccessibleDescriptionOf(window_, accessibleDescription_);
  }
  RemoveWindowSubclass(old, SubclassProcedure, kSubclassId);
  RemovePropW(old, kControlProperty);
  DestroyWindow(old);
  SetControlBounds(bounds_);
  if (font_ != nullptr) SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
  SetWindowTextW(window_, Wide(text));
  WindowCreated();
  if (hadFocus) ::SetFocus(window_);
}

void NativeControl::SetControlName(const std::string& name) { name_ = name; }

int NativeControl::PixelsPerInch() const { return RecordedPixelsPerInch(parent_); }

void NativeControl::SetControlBounds(const TBounds& bounds) {
  bounds_ = bounds;
  const int pixelsPerInch = PixelsPerInch();
  MoveWindow(window_, ToPixels(bounds.Left, pixelsPerInch), ToPixels(bounds.Top, pixelsPerInch),
             ToPixels(bounds.Width, pixelsPerInch), ToPixels(bounds.Height, pixelsPerInch) + ExtraHeightInPixels(),
             TRUE);
}

void NativeControl::Rescale() {
  SetControlBounds(bounds_);
  if (fontRequest_) SetControlFont(*fontRequest_);
  Rescaled();
}

void NativeControl::SetControlFont(const TFont& font) {
  fontRequest_ = font;
  FontHandle handle = CreateFontHandle(font, PixelsPerInch());
  SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(handle.get()), TRUE);
  font_ = std::move(handle);  // the old font is deleted only once the window no longer uses it
  textColor_ = ColorReference(font.Color);
}

void NativeControl::SetControlText(const UnicodeString& text) { SetWindowTextW(window_, Wide(text)); }

UnicodeString NativeControl::ControlText() const { return WindowText(window_); }

void NativeControl::FocusControl() { ::SetFocus(window_); }

bool NativeControl::ControlFocused() const { return GetFocus() == window_; }

void NativeControl::SetControlAccessibleDescription(const UnicodeString& text) {
  accessibleDescription_ = text;
  SetAccessibleDescriptionOf(window_, text);
}

LRESULT CALLBACK NativeControl::SubclassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                                  UINT_PTR /*id*/, DWORD_PTR data) {
  auto* control = reinterpret_cast<NativeControl*>(data);
  LRESULT result = 0;
  bool handled = false;
  CallEventHandler(nullptr, [&] { handled = control->HandleMessage(message, wParam, lParam, &result); });
  if (handled) return result;
  return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace forms::win32
