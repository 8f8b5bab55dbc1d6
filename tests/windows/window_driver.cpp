#include "tests/windows/window_driver.h"

#include <chrono>
#include <cstring>
#include <future>
#include <thread>
#include <vector>

#include "forms/application.h"
#include "forms/win32/window_of.h"
#include "ui/Unit1.h"

namespace window_test {
namespace {

constexpr wchar_t kSyncWindowClass[] = L"WindowTestSync";
constexpr UINT kSyncMessage = WM_APP + 1;

std::thread uiThread;
DWORD uiThreadId = 0;
HWND syncWindow = nullptr;
std::promise<void> applicationEnded;

LRESULT CALLBACK SyncWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kSyncMessage) {
    SetEvent(reinterpret_cast<HANDLE>(lParam));
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// A message-only window on the window's thread: a message posted to it is handled after every
// message posted before it.
HWND CreateSyncWindow() {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = SyncWindowProcedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = kSyncWindowClass;
  RegisterClassW(&windowClass);
  return CreateWindowExW(0, kSyncWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
}

const wchar_t* Wide(const std::u16string& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }

std::u16string ClassName(HWND window) {
  wchar_t name[64] = {};
  const int length = GetClassNameW(window, name, 64);
  return std::u16string(reinterpret_cast<const char16_t*>(name), static_cast<std::size_t>(length > 0 ? length : 0));
}

BOOL CALLBACK TakeDialogWindow(HWND window, LPARAM data) {
  if (!IsWindowVisible(window) || ClassName(window) != u"#32770") return TRUE;
  *reinterpret_cast<HWND*>(data) = window;
  return FALSE;
}


BOOL CALLBACK TakeStaticText(HWND child, LPARAM data) {
  if (ClassName(child) != u"Static") return TRUE;
  std::u16string candidate = Text(child);
  if (candidate.empty()) return TRUE;
  *reinterpret_cast<std::u16string*>(data) = std::move(candidate);
  return FALSE;
}

// The message box shows its text in a static control (the icon is a static without text).

}  // namespace

void StartApplication() {
  std::promise<void> running;
  std::future<void> started = running.get_future();
  uiThread = std::thread([&running] {
    uiThreadId = GetCurrentThreadId();
    syncWindow = CreateSyncWindow();
    Application->Initialize();
    Application->CreateForm<TForm1>(&Form1);
    running.set_value();
    Application->Run();
    applicationEnded.set_value();
  });
  started.wait();
  Sync();  // the form is shown and has its first focus once Run has started
}

bool CloseApplication() {
  std::future<void> ended = applicationEnded.get_future();
  PostMessageW(forms::win32::WindowOf(*Form1), WM_CLOSE, 0, 0);
  const bool closed = ended.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  if (closed) uiThread.join();
  else uiThread.detach();
  return closed;
}

DWORD UiThreadId() { return uiThreadId; }

void Sync() {
  HANDLE handled = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  PostMessageW(syncWindow, kSyncMessage, 0, reinterpret_cast<LPARAM>(handled));
  WaitForSingleObject(handled, 10000);
  CloseHandle(handled);
}

std::u16string Text(HWND window) {
  const LRESULT length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
  std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 1);
  const LRESULT copied = SendMessageW(window, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()));
  return std::u16string(reinterpret_cast<const char16_t*>(buffer.data()), static_cast<std::size_t>(copied));
}

void SetText(HWND window, const std::u16string& text) {
  SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Wide(text)));
}

HWND FocusedWindow() {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  return GetGUIThreadInfo(uiThreadId, &info) ? info.hwndFocus : nullptr;
}

std::pair<DWORD, DWORD> Selection(HWND edit) {
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return {start, end};
}

void PressKey(WPARAM virtualKey) {
  HWND focus = FocusedWindow();
  const UINT scanCode = MapVirtualKeyW(static_cast<UINT>(virtualKey), 0 /* MAPVK_VK_TO_VSC */);
  PostMessageW(focus, WM_KEYDOWN, virtualKey, static_cast<LPARAM>(1 | (scanCode << 16)));
  PostMessageW(focus, WM_KEYUP, virtualKey, static_cast<LPARAM>(1 | (scanCode << 16) | (3u << 30)));
  Sync();
}

void ClickWith(HWND control) {
  PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
  PostMessageW(control, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
  Sync();
}

void Type(HWND edit, const std::u16string& text) {
  for (const char16_t c : text) PostMessageW(edit, WM_CHAR, c, 1);
  Sync();
}

void PutOnClipboard(const std::u16string& text) {
  const std::size_t bytes = (text.size() + 1) * sizeof(char16_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  std::memcpy(GlobalLock(memory), text.c_str(), bytes);
  GlobalUnlock(memory);
  OpenClipboard(nullptr);
  EmptyClipboard();
  SetClipboardData(CF_UNICODETEXT, memory);
  CloseClipboard();
}

RECT BoundsInForm(HWND control) {
  RECT bounds{};
  GetWindowRect(control, &bounds);
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&bounds), 2);
  return bounds;
}

HWND FindErrorBox() {
  HWND found = nullptr;
  EnumThreadWindows(uiThreadId, TakeDialogWindow, reinterpret_cast<LPARAM>(&found));
  return found;
}

std::u16string ErrorBoxText(HWND box) {
  std::u16string text;
  EnumChildWindows(box, TakeStaticText, reinterpret_cast<LPARAM>(&text));
  return text;
}

ErrorBox ClickExpectingErrorBox(HWND button) {
  PostMessageW(button, BM_CLICK, 0, 0);
  HWND box = nullptr;
  for (int attempt = 0; attempt < 500 && box == nullptr; ++attempt) {
    box = FindErrorBox();
    if (box == nullptr) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ErrorBox seen;
  if (box == nullptr) return seen;
  seen.caption = Text(box);
  seen.text = ErrorBoxText(box);
  seen.formDisabled = !IsWindowEnabled(forms::win32::WindowOf(*Form1));
  seen.applicationWindowDisabled = !IsWindowEnabled(forms::win32::ApplicationWindow());
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  for (int attempt = 0; attempt < 500 && IsWindow(box); ++attempt) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  Sync();
  return seen;
}

}  // namespace window_test
