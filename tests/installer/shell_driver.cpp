// Does under Wine what Windows' shell and a user do with an installed program, for
// scripts/test-installer. Each command line is run as the shell runs a registered one
// (CreateProcess of the whole line, quoting and all). Prints what it saw, in UTF-8, one
// "key: value" a line; exits 0 only when all went as a user would expect.
//
//   shell_driver run COMMAND_LINE
//     Runs it and waits for it and for every process it started (an uninstaller hands its
//     work to a copy of itself in the temporary folder); prints each one's exit code, and
//     exits 0 when all of them ended with 0.
//   shell_driver shortcut LINK
//     Prints what the shortcut (.lnk) starts, as the Start menu reads it: target, arguments,
//     working folder, icon and description.
//   shell_driver open-with CAPTION COMMAND_LINE
//     Runs it, waits for the window captioned CAPTION, saves under the name the save dialog
//     proposes, reads and closes the box that follows, closes the window as its close button
//     does and prints the program's exit code.
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <tlhelp32.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kFileNameCombo = 0x47C;  // cmb13: a save dialog's file name
constexpr auto kPatience = std::chrono::seconds(90);

void Print(const std::wstring& key, const std::wstring& value) {
  const std::wstring line = key + L": " + value + L"\n";
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), utf8.data(), bytes, nullptr, nullptr);
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
}

std::wstring Text(HWND window) {
  std::wstring text(static_cast<size_t>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0)) + 1, L'\0');
  text.resize(static_cast<size_t>(SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
  return text;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

// The visible top-level windows of one process.
std::vector<HWND> WindowsOf(DWORD processId) {
  struct Search {
    DWORD processId;
    std::vector<HWND> found;
  } search{processId, {}};
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto* search = reinterpret_cast<Search*>(data);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == search->processId && IsWindowVisible(window)) search->found.push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// A message box's text: its static control with text (the icon is a static without).
std::wstring BoxText(HWND box) {
  std::wstring text;
  EnumChildWindows(
      box,
      [](HWND child, LPARAM data) -> BOOL {
        if (ClassOf(child) != L"Static") return TRUE;
        std::wstring candidate = Text(child);
        if (candidate.empty()) return TRUE;
        *reinterpret_cast<std::wstring*>(data) = candidate;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&text));
  return text;
}

// Waits for a window of the process that `wanted` accepts; null when none came in time or the
// process ended first.
template <class Wanted>
HWND WaitForWindow(HANDLE process, DWORD processId, Wanted wanted) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (std::chrono::steady_clock::now() < deadline) {
    for (HWND window : WindowsOf(processId)) {
      if (IsWindowEnabled(window) && wanted(window)) return window;
    }
    if (WaitForSingleObject(process, 50) == WAIT_OBJECT_0) return nullptr;
  }
  return nullptr;
}

bool IsDialog(HWND window) { return ClassOf(window) == L"#32770"; }
bool IsSaveDialog(HWND window) { return IsDialog(window) && GetDlgItem(window, kFileNameCombo) != nullptr; }

void Press(HWND dialog, int button) {
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
}

PROCESS_INFORMATION Start(const std::wstring& commandLine) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  std::wstring line = commandLine;  // CreateProcessW may write into it
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    Print(L"error", L"CreateProcess failed with error " + std::to_wstring(GetLastError()));
    return {};
  }
  return process;
}

std::wstring ExitCodeOf(HANDLE process) {
  DWORD code = 0;
  GetExitCodeProcess(process, &code);
  return std::to_wstring(code);
}

// Wine's own processes, started on demand under whichever program first needed them (the
// desktop, services, the menu and file-type exporter): none is the program's, and some run on.
bool IsWines(const std::wstring& name) {
  for (const wchar_t* own : {L"explorer.exe", L"services.exe", L"winedevice.exe", L"plugplay.exe", L"svchost.exe",
                             L"rpcss.exe", L"winemenubuilder.exe", L"conhost.exe"}) {
    if (lstrcmpiW(name.c_str(), own) == 0) return true;
  }
  return false;
}

struct Member {
  std::wstring name;
  HANDLE handle;
};

// The processes started by any in `family`, added as they appear; true once all have ended.
bool FamilyEnded(std::map<DWORD, Member>& family) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot != INVALID_HANDLE_VALUE) {
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
      if (family.count(entry.th32ParentProcessID) != 0 && family.count(entry.th32ProcessID) == 0 &&
          !IsWines(entry.szExeFile)) {
        HANDLE child = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID);
        if (child != nullptr) family[entry.th32ProcessID] = {entry.szExeFile, child};
      }
    }
    CloseHandle(snapshot);
  }
  for (const auto& [id, member] : family) {
    if (WaitForSingleObject(member.handle, 0) != WAIT_OBJECT_0) return false;
  }
  return true;
}

int Run(const std::wstring& commandLine) {
  const PROCESS_INFORMATION process = Start(commandLine);
  if (process.hProcess == nullptr) return 1;
  std::map<DWORD, Member> family{{process.dwProcessId, {L"", process.hProcess}}};
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  // Twice in a row: a child started just before its parent ended is seen by the second look.
  int quiet = 0;
  while (quiet < 2) {
    if (std::chrono::steady_clock::now() > deadline) {
      for (const auto& [id, member] : family) {
        if (WaitForSingleObject(member.handle, 0) != WAIT_OBJECT_0) {
          Print(L"error", (member.name.empty() ? commandLine : member.name) + L" still runs after " +
                              std::to_wstring(kPatience.count()) + L" s");
        }
      }
      return 1;
    }
    quiet = FamilyEnded(family) ? quiet + 1 : 0;
    Sleep(100);
  }
  int status = 0;
  for (const auto& [id, member] : family) {
    const std::wstring code = ExitCodeOf(member.handle);
    if (id == process.dwProcessId) {
      Print(L"exit", code);
    } else {
      Print(L"child", member.name + L" exit " + code);
    }
    if (code != L"0") status = 1;
  }
  return status;
}

int OpenWith(const std::wstring& caption, const std::wstring& commandLine) {
  const PROCESS_INFORMATION process = Start(commandLine);
  if (process.hProcess == nullptr) return 1;
  const DWORD id = process.dwProcessId;
  auto fail = [&](const std::wstring& what) {
    Print(L"error", what);
    for (HWND window : WindowsOf(id)) Print(L"window", ClassOf(window) + L" '" + Text(window) + L"' " + BoxText(window));
    if (WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0) Print(L"exit", ExitCodeOf(process.hProcess));
    TerminateProcess(process.hProcess, 1);
    return 1;
  };

  HWND form = WaitForWindow(process.hProcess, id, [&](HWND window) { return !IsDialog(window) && Text(window) == caption; });
  if (form == nullptr) return fail(L"no window captioned '" + caption + L"'");
  Print(L"window", Text(form));
  HWND save = WaitForWindow(process.hProcess, id, IsSaveDialog);
  if (save == nullptr) return fail(L"no save dialog");
  Print(L"proposed", Text(GetDlgItem(save, kFileNameCombo)));
  Press(save, IDOK);
  HWND box = WaitForWindow(process.hProcess, id, [&](HWND window) {
    return window != save && IsDialog(window) && !IsSaveDialog(window) && !BoxText(window).empty();
  });
  if (box == nullptr) return fail(L"no box after saving");
  Print(L"box", BoxText(box));
  Press(box, IDOK);
  PostMessageW(form, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process.hProcess, static_cast<DWORD>(kPatience.count() * 1000)) != WAIT_OBJECT_0) {
    return fail(L"still running after its window was closed");
  }
  const std::wstring code = ExitCodeOf(process.hProcess);
  Print(L"exit", code);
  return code == L"0" ? 0 : 1;
}

int Shortcut(const std::wstring& link) {
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;
  IShellLinkW* shellLink = nullptr;
  IPersistFile* file = nullptr;
  int status = 1;
  if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                 reinterpret_cast<void**>(&shellLink))) &&
      SUCCEEDED(shellLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
      SUCCEEDED(file->Load(link.c_str(), STGM_READ))) {
    wchar_t text[MAX_PATH * 2] = {};
    int icon = -1;
    shellLink->GetPath(text, MAX_PATH * 2, nullptr, SLGP_RAWPATH);
    Print(L"target", text);
    text[0] = L'\0';
    shellLink->GetArguments(text, MAX_PATH * 2);
    Print(L"arguments", text);
    text[0] = L'\0';
    shellLink->GetWorkingDirectory(text, MAX_PATH * 2);
    Print(L"working folder", text);
    text[0] = L'\0';
    shellLink->GetIconLocation(text, MAX_PATH * 2, &icon);
    Print(L"icon", std::wstring(text) + L"," + std::to_wstring(icon));
    text[0] = L'\0';
    shellLink->GetDescription(text, MAX_PATH * 2);
    Print(L"description", text);
    status = 0;
  } else {
    Print(L"error", L"cannot read the shortcut " + link);
  }
  if (file != nullptr) file->Release();
  if (shellLink != nullptr) shellLink->Release();
  CoUninitialize();
  return status;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::wstring command = argc > 1 ? argv[1] : L"";
  if (command == L"run" && argc == 3) return Run(argv[2]);
  if (command == L"shortcut" && argc == 3) return Shortcut(argv[2]);
  if (command == L"open-with" && argc == 4) return OpenWith(argv[2], argv[3]);
  Print(L"usage", L"shell_driver run COMMAND_LINE | shortcut LINK | open-with CAPTION COMMAND_LINE");
  return 2;
}
