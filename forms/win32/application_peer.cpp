// TApplication on Win32: the application window, the message loop with dialog-style keyboard
// navigation, the error box and the user's decimal separator.

#include "forms/win32/windows_api.h"

#include <objbase.h>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "calc/decimal_separator.h"
#include "forms/application.h"
#include "forms/backend.h"
#include "forms/event_handler.h"
#include "forms/form.h"
#include "forms/win32/application_window.h"
#include "forms/win32/choice_dialog.h"
#include "forms/win32/gdi_objects.h"
#include "forms/win32/locale_decimal_separator.h"
#include "forms/win32/open_file_dialog.h"
#include "forms/win32/save_file_dialog.h"
#include "forms/win32/screen_units.h"
#include "forms/win32/song_face.h"
#include "forms/win32/wide_text.h"
#include "forms/win32/window_of.h"
#include "messages/language_choice.h"
#include "messages/system_languages.h"
#include "messages/translate.h"

namespace forms::win32 {
namespace {

constexpr wchar_t kApplicationWindowClass[] = L"FormsApplication";

HWND applicationWindow = nullptr;
// Tasks from Post, each announced by one kRunPostedTask message to the application window: a
// window message, which modal loops dispatch, where a thread message would be lost in them.
std::deque<std::function<void()>> postedTasks;
constexpr UINT kRunPostedTask = WM_APP + 1;
StartupState startupState = StartupState::Normal;
bool startupStateTaken = false;
// The forms minimising the application hid, to show again when it is restored.
std::vector<HWND> formsHiddenByMinimize;

StartupState ReadStartupState() {
  STARTUPINFOW info{};
  info.cb = sizeof info;
  GetStartupInfoW(&info);
  return StartupStateOfShowCommand((info.dwFlags & STARTF_USESHOWWINDOW) != 0, info.wShowWindow);
}

HWND MainFormWindow() {
  return Application != nullptr && Application->MainForm() != nullptr ? WindowOf(*Application->MainForm()) : nullptr;
}

bool IsFormWindow(HWND window) {
  return window != nullptr && window != applicationWindow && GetWindow(window, GW_OWNER) == applicationWindow;
}

// The forms this window owns: they have no taskbar buttons, so they go away with it when it is
// minimised (Windows hides owned windows then, Wine not always) and come back with it.
BOOL CALLBACK HideFormWhileMinimized(HWND window, LPARAM /*unused*/) {
  if (IsFormWindow(window) && IsWindowVisible(window)) {
    formsHiddenByMinimize.push_back(window);
    ShowWindow(window, SW_HIDE);
  }
  return TRUE;
}

void HideFormsWhileMinimized() { EnumThreadWindows(GetCurrentThreadId(), HideFormWhileMinimized, 0); }

void ShowFormsHiddenByMinimize() {
  for (HWND form : formsHiddenByMinimize) {
    if (IsWindow(form)) ShowWindow(form, SW_SHOWNA);
  }
  formsHiddenByMinimize.clear();
}

LRESULT HandleApplicationMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      if (wParam == SIZE_MINIMIZED) {
        HideFormsWhileMinimized();
      } else if (wParam == SIZE_RESTORED) {
        ShowFormsHiddenByMinimize();
      }
      break;
    case WM_SETTINGCHANGE:
      SetDecimalSeparator(LocaleDecimalSeparator(LOCALE_USER_DEFAULT));
      break;
    case WM_ACTIVATE:
      // The taskbar button activates this window; the user means the main form.
      if (LOWORD(wParam) != WA_INACTIVE) {
        HWND form = MainFormWindow();
        if (form != nullptr && IsWindowVisible(form) && IsWindowEnabled(form)) {
          SetActiveWindow(form);
          return 0;
        }
      }
      break;
    case kRunPostedTask:
      if (!postedTasks.empty()) {
        const std::function<void()> task = std::move(postedTasks.front());
        postedTasks.pop_front();
        task();
      }
      return 0;
    case WM_CLOSE:
      if (Application != nullptr && Application->MainForm() != nullptr) Application->MainForm()->Close();
      return 0;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_RESTORE) {
        const LRESULT result = DefWindowProcW(window, message, wParam, lParam);
        if (HWND form = MainFormWindow()) SetActiveWindow(form);
        return result;
      }
      break;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK ApplicationWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  bool done = false;
  CallEventHandler(nullptr, [&] {
    result = HandleApplicationMessage(window, message, wParam, lParam);
    done = true;
  });
  return done ? result : DefWindowProcW(window, message, wParam, lParam);
}

HWND CreateApplicationWindow(const UnicodeString& title) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = ApplicationWindowProcedure;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconW(instance, L"MAINICON");
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  windowClass.lpszClassName = kApplicationWindowClass;
  RegisterClassExW(&windowClass);
  // Zero-sized and without a frame: it is never seen, only its taskbar button is.
  const int x = GetSystemMetrics(SM_CXSCREEN) / 2;
  const int y = GetSystemMetrics(SM_CYSCREEN) / 2;
  HWND window = CreateWindowExW(0, kApplicationWindowClass, Wide(title), WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX, x, y,
                                0, 0, nullptr, nullptr, instance, nullptr);
  if (window == nullptr) throw Exception(Utf8ToUnicode(Translate("Cannot create the application window")));
  return window;
}

// Whether the message was keyboard navigation between the controls of a form (Tab, Shift+Tab,
// arrow keys between buttons); IsDialogMessage then has handled it completely.
bool IsFormNavigation(MSG& message) {
  HWND root = message.hwnd != nullptr ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
  return IsFormWindow(root) && IsDialogMessageW(root, &message);
}

// Whether the message was a key pressed with Ctrl or Alt in a form that has it as a shortcut;
// the form has then run its command. Checked before the controls see the key, so a field never
// takes it. A held key's repeats are taken too, but run nothing.
bool IsFormShortCut(const MSG& message) {
  if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;
  const bool control = GetKeyState(VK_CONTROL) < 0;
  const bool alt = GetKeyState(VK_MENU) < 0;
  if (!control && !alt) return false;
  HWND root = message.hwnd != nullptr ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
  if (!IsFormWindow(root)) return false;
  TShortCut shortCut = static_cast<TShortCut>(message.wParam & 0xFF);
  if (control) shortCut |= scCtrl;
  if (alt) shortCut |= scAlt;
  if (GetKeyState(VK_SHIFT) < 0) shortCut |= scShift;
  const bool repeated = (message.lParam & (LPARAM{1} << 30)) != 0;
  return SendMessageW(root, kShortCutMessage, shortCut, repeated ? 1 : 0) != 0;
}

struct EnabledWindowSearch {
  HWND except;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectEnabledWindow(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<EnabledWindowSearch*>(data);
  if (window != search->except && IsWindowEnabled(window)) search->found.push_back(window);
  return TRUE;
}

// The top-level windows of this thread that take input, but `except`.
std::vector<HWND> EnabledWindowsExcept(HWND except) {
  EnabledWindowSearch search{except, {}};
  EnumThreadWindows(GetCurrentThreadId(), CollectEnabledWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

class ApplicationPeerImpl final : public ApplicationPeer {
 public:
  explicit ApplicationPeerImpl(TApplication& application) {
    SetUserLanguage(ChooseLanguage(SystemLanguages()));
    // The common dialogs and the accessibility annotations are COM's.
    comInitialized_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    InstallSongFaceWhereSimSunIsMissing();
    applicationWindow = CreateApplicationWindow(application.Title());
    startupState = ReadStartupState();
    startupStateTaken = false;
    SetDecimalSeparator(LocaleDecimalSeparator(GetThreadLocale()));
  }

  ~ApplicationPeerImpl() override {
    postedTasks.clear();  // their objects may be gone with the forms
    DestroyWindow(applicationWindow);
    applicationWindow = nullptr;
    if (comInitialized_) CoUninitialize();
  }

  void Run() override {
    MSG message;
    for (;;) {
      bool quit = false;
      CallEventHandler(nullptr, [&] {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0 || got == -1) {
          quit = true;
          return;
        }
        if (IsFormShortCut(message) || IsFormNavigation(message)) return;
        TranslateMessage(&message);
        DispatchMessageW(&message);
      });
      if (quit) break;
    }
  }

  void Terminate() override { PostQuitMessage(0); }

  void Post(std::function<void()> task) override {
    postedTasks.push_back(std::move(task));
    PostMessageW(applicationWindow, kRunPostedTask, 0, 0);
  }

  void CancelMouseMode() override {
    if (HWND capture = GetCapture()) SendMessageW(capture, WM_CANCELMODE, 0, 0);
  }

  void ShowErrorBox(const UnicodeString& caption, const UnicodeString& text) override {
    Modal([&](HWND owner) { MessageBoxW(owner, Wide(text), Wide(caption), MB_OK | MB_ICONERROR); });
  }

  void ShowInformationBox(const UnicodeString& caption, const UnicodeString& text) override {
    Modal([&](HWND owner) { MessageBoxW(owner, Wide(text), Wide(caption), MB_OK | MB_ICONINFORMATION); });
  }

  std::optional<UnicodeString> ExecuteSaveDialog(const SaveDialogRequest& request) override {
    std::optional<UnicodeString> chosen;
    Modal([&](HWND owner) { chosen = ExecuteSaveFileDialog(owner, request); });
    return chosen;
  }

  void ExecuteOpenDialog(const OpenDialogRequest& request, std::function<void(DroppedFiles files)> chosen) override {
    std::vector<UnicodeString> names;
    Modal([&](HWND owner) { names = ExecuteOpenFileDialog(owner, request); });
    if (!names.empty()) chosen(FilesOnDisk(names));
  }

  void ExecuteChoiceDialog(const ChoiceRequest& request, std::function<void(std::optional<int> index)> picked) override {
    std::optional<int> index;
    Modal([&](HWND owner) { index = win32::ExecuteChoiceDialog(owner, request); });
    picked(index);
  }

  TExtent MeasureText(const TFont& font, const UnicodeString& text) override {
    HDC screen = GetDC(nullptr);
    const int pixelsPerInch = SystemPixelsPerInch();
    FontHandle handle = CreateFontHandle(font, pixelsPerInch);
    HGDIOBJ previous = SelectObject(screen, handle.get());
    SIZE extent{};
    GetTextExtentPoint32W(screen, Wide(text), static_cast<int>(text.size()), &extent);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    return {ToUnits(extent.cx, pixelsPerInch), ToUnits(metrics.tmHeight, pixelsPerInch)};
  }

 private:
  bool comInitialized_ = false;

  // Runs a system box or dialog owned by the active form. The system disables the owner only;
  // every other window of the program waits as well, and the focus comes back where it was.
  template <class ShowBox>
  static void Modal(ShowBox&& show) {
    HWND active = GetActiveWindow();
    HWND owner = IsFormWindow(active) ? active : applicationWindow;
    HWND focus = GetFocus();
    const std::vector<HWND> disabled = EnabledWindowsExcept(owner);
    for (HWND window : disabled) EnableWindow(window, FALSE);
    show(owner);
    for (HWND window : disabled) EnableWindow(window, TRUE);
    if (focus != nullptr && IsWindow(focus)) SetFocus(focus);
  }
};

}  // namespace

HWND ApplicationWindow() { return applicationWindow; }

StartupState TakeStartupState() {
  if (startupStateTaken) return StartupState::Normal;
  startupStateTaken = true;
  return startupState;
}

void ShowApplicationWindow(bool minimized) {
  if (applicationWindow == nullptr) return;
  ShowWindow(applicationWindow, minimized ? SW_SHOWMINNOACTIVE : SW_SHOWNA);
}

void MinimizeApplication() {
  if (applicationWindow != nullptr) ShowWindow(applicationWindow, SW_MINIMIZE);
}

}  // namespace forms::win32

std::unique_ptr<forms::ApplicationPeer> forms::CreateApplicationPeer(TApplication& application) {
  return std::make_unique<win32::ApplicationPeerImpl>(application);
}
