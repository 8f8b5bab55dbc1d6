// TForm on a top-level window owned by the application window. The controls sit at fixed
// positions (the form's anchors move them); Tab order is the child windows' z-order, which the
// dialog navigation in the message loop follows. Positions, sizes and fonts are scaled to the
// density of the screen the form is on, and again when it moves to another.

#include "forms/win32/windows_api.h"

#include <oleacc.h>
#include <shellapi.h>

#include <algorithm>

#include "forms/event_handler.h"
#include "forms/form.h"
#include "forms/win32/accessible_description.h"
#include "forms/win32/announcement.h"
#include "forms/win32/application_window.h"
#include "forms/win32/caption_label.h"
#include "forms/win32/gdi_objects.h"
#include "forms/win32/native_control.h"
#include "forms/win32/screen_units.h"
#include "forms/win32/wide_text.h"
#include "forms/win32/window_of.h"
#include "messages/translate.h"

namespace forms::win32 {
namespace {

constexpr wchar_t kFormWindowClass[] = L"FormsForm";
constexpr DWORD kFormStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

class FormPeerImpl;
LRESULT CALLBACK FormWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

void RegisterFormWindowClass() {
  static const bool registered = [] {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = FormWindowProcedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, L"MAINICON");
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    windowClass.lpszClassName = kFormWindowClass;
    return RegisterClassExW(&windowClass) != 0;
  }();
  (void)registered;
}

class FormPeerImpl final : public FormPeer, public WindowHolder {
 public:
  explicit FormPeerImpl(TForm& form) : form_(form) {
    RegisterFormWindowClass();
    window_ = CreateWindowExW(0, kFormWindowClass, L"", kFormStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, ApplicationWindow(), nullptr, GetModuleHandleW(nullptr), this);
    if (window_ == nullptr) throw Exception(Utf8ToUnicode(Translate("Cannot create a form window")));
    pixelsPerInch_ = PixelsPerInchOfWindow(window_);
    RecordPixelsPerInch(window_, pixelsPerInch_);
    // Until now the form has no peer to ask for its size.
    constructed_ = true;
  }

  ~FormPeerImpl() override {
    SetAccessibleDescription({});
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }

  HWND Window() const override { return window_; }

  void SetName(const std::string& /*name*/) override {}
  void SetBounds(const TBounds& bounds) override {
    MoveWindow(window_, ToPixels(bounds.Left, pixelsPerInch_), ToPixels(bounds.Top, pixelsPerInch_),
               ToPixels(bounds.Width, pixelsPerInch_), ToPixels(bounds.Height, pixelsPerInch_), TRUE);
  }
  // The controls take the form's font through their own peers; the title bar is the system's.
  void SetFont(const TFont& /*font*/) override {}
  void SetText(const UnicodeString& text) override { SetWindowTextW(window_, Wide(text)); }
  UnicodeString Text() const override { return WindowText(window_); }
  void SetFocus() override { SetActiveWindow(window_); }
  bool Focused() const override { return GetActiveWindow() == window_; }

  void SetClientSize(TExtent size) override {
    RECT frame{0, 0, ToPixels(size.Width, pixelsPerInch_), ToPixels(size.Height, pixelsPerInch_)};
    AdjustFrameForDensity(&frame, kFormStyle, pixelsPerInch_);
    SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  TExtent ClientSize() const override {
    RECT client{};
    GetClientRect(window_, &client);
    return {ToUnits(client.right, pixelsPerInch_), ToUnits(client.bottom, pixelsPerInch_)};
  }
  void SetColor(TColor color) override {
    color_ = color;
    brush_ = SolidBrush(color);
    InvalidateRect(window_, nullptr, TRUE);
  }
  void SetTabOrder(const std::vector<ControlPeer*>& order) override {
    HWND previous = HWND_TOP;
    for (ControlPeer* peer : order) {
      auto* holder = dynamic_cast<WindowHolder*>(peer);
      if (holder == nullptr) continue;
      SetWindowPos(holder->Window(), previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      PlaceCaptionLabel(holder->Window());
      previous = holder->Window();
    }
  }

  void Show() override {
    if (shown_) {
      ShowWindow(window_, SW_SHOW);
      SetForegroundWindow(window_);
      return;
    }
    shown_ = true;
    switch (TakeStartupState()) {
      case StartupState::Maximized:
        ShowApplicationWindow(false);
        ShowWindow(window_, SW_SHOWMAXIMIZED);
        break;
      case StartupState::Minimized:
        // Shown first: minimising the owner hides it now and shows it again on restore.
        ShowWindow(window_, SW_SHOWNOACTIVATE);
        ShowApplicationWindow(true);
        break;
      case StartupState::Normal:
        ShowApplicationWindow(false);
        ShowWindow(window_, SW_SHOWNORMAL);
        break;
    }
    if (IsWindowVisible(window_) && !IsIconic(ApplicationWindow())) SetForegroundWindow(window_);
  }
  void Close() override { SendMessageW(window_, WM_CLOSE, 0, 0); }
  bool Visible() const override { return IsWindowVisible(window_) != FALSE; }
  void SetAcceptFiles(bool accept) override { DragAcceptFiles(window_, accept ? TRUE : FALSE); }
  // The message loop asks the form (kShortCutMessage).
  void SetShortCuts(const std::vector<TShortCut>& shortCuts) override { shortCuts_ = shortCuts; }
  void SetAccessibleDescription(const UnicodeString& text) override { SetAccessibleDescriptionOf(window_, text); }
  // Windows' readers read a window by its focus and by position, not as a document.
  void SetReadingOrder(const std::vector<ControlPeer*>& /*order*/) override {}
  void Announce(const UnicodeString& text) override { AnnounceFrom(window_, text); }

  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_SIZE:
        if (constructed_ && wParam != SIZE_MINIMIZED) CallEventHandler(&form_, [this] { form_.Resized(); });
        return 0;
      case WM_DPICHANGED:
        DensityChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
      case WM_DROPFILES:
        FilesDropped(reinterpret_cast<HDROP>(wParam));
        return 0;
      case kShortCutMessage: {
        const auto shortCut = static_cast<TShortCut>(wParam);
        if (std::find(shortCuts_.begin(), shortCuts_.end(), shortCut) == shortCuts_.end()) return 0;
        if (lParam == 0) CallEventHandler(&form_, [this, shortCut] { form_.ShortCutPressed(shortCut); });
        return 1;
      }
      case WM_CLOSE:
        ShowWindow(window_, SW_HIDE);
        CallEventHandler(&form_, [this] { form_.Closed(); });
        return 0;
      case WM_COMMAND:
        // Commands without a control (IDOK/IDCANCEL for Enter/Esc from the dialog navigation)
        // have nothing to press.
        if (NativeControl* control = NativeControl::Of(reinterpret_cast<HWND>(lParam))) control->Notify(HIWORD(wParam));
        return 0;
      case WM_ERASEBKGND: {
        RECT client{};
        GetClientRect(window_, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, brush_.Handle());
        return 1;
      }
      case WM_CTLCOLORSTATIC:
      case WM_CTLCOLORBTN: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        if (NativeControl* control = NativeControl::Of(reinterpret_cast<HWND>(lParam))) SetTextColor(dc, control->TextColor());
        SetBkColor(dc, ColorReference(color_));
        return reinterpret_cast<LRESULT>(brush_.Handle());
      }
      case WM_CTLCOLOREDIT: {
        const LRESULT brush = DefWindowProcW(window_, message, wParam, lParam);
        if (NativeControl* control = NativeControl::Of(reinterpret_cast<HWND>(lParam))) {
          SetTextColor(reinterpret_cast<HDC>(wParam), control->TextColor());
        }
        return brush;
      }
      case WM_ACTIVATE:
        // As a dialog does: the focus leaves with the window and comes back to the same control.
        if (LOWORD(wParam) == WA_INACTIVE) {
          HWND focus = GetFocus();
          if (focus != nullptr && IsChild(window_, focus)) savedFocus_ = focus;
        } else if (savedFocus_ != nullptr && IsWindow(savedFocus_) && IsChild(window_, savedFocus_)) {
          ::SetFocus(savedFocus_);
          return 0;
        }
        break;
      case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_MINIMIZE && Application != nullptr && Application->MainForm() == &form_) {
          MinimizeApplication();
          return 0;
        }
        break;
      default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
  }

 private:
  // The drop is over once its names are read: the handler may open dialogs.
  void FilesDropped(HDROP drop) {
    std::vector<UnicodeString> names(DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0));
    for (UINT i = 0; i < names.size(); ++i) {
      std::wstring name(DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
      const UINT length = DragQueryFileW(drop, i, name.data(), static_cast<UINT>(name.size()));
      names[i] = FromWide(name.data(), length);
    }
    DragFinish(drop);
    CallEventHandler(&form_, [this, &names] { form_.FilesDropped(FilesOnDisk(names)); });
  }

  friend LRESULT CALLBACK FormWindowProcedure(HWND, UINT, WPARAM, LPARAM);

  static BOOL CALLBACK RescaleControl(HWND child, LPARAM /*unused*/) {
    if (NativeControl* control = NativeControl::Of(child)) control->Rescale();
    return TRUE;
  }

  // The controls first, then the frame Windows suggests: its WM_SIZE lets the anchors work in
  // the new density.
  void DensityChanged(int pixelsPerInch, const RECT& suggested) {
    if (pixelsPerInch <= 0) return;
    pixelsPerInch_ = pixelsPerInch;
    RecordPixelsPerInch(window_, pixelsPerInch_);
    EnumChildWindows(window_, RescaleControl, 0);
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }

  TForm& form_;
  HWND window_ = nullptr;
  std::vector<TShortCut> shortCuts_;
  TColor color_ = clBtnFace;
  SolidBrush brush_{clBtnFace};
  HWND savedFocus_ = nullptr;
  int pixelsPerInch_ = kDesignPixelsPerInch;
  bool shown_ = false;
  bool constructed_ = false;
};

LRESULT CALLBACK FormWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    auto* peer = static_cast<FormPeerImpl*>(create->lpCreateParams);
    peer->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(peer));
  }
  auto* peer = reinterpret_cast<FormPeerImpl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (peer == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  LRESULT result = 0;
  bool done = false;
  CallEventHandler(nullptr, [&] {
    result = peer->HandleMessage(message, wParam, lParam);
    done = true;
  });
  return done ? result : DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace
}  // namespace forms::win32

std::unique_ptr<forms::FormPeer> forms::CreateFormPeer(TForm& form) { return std::make_unique<win32::FormPeerImpl>(form); }
