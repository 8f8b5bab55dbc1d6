#include "forms/win32/announcement.h"

#include <oleauto.h>
#include <unknwn.h>

namespace forms::win32 {
namespace {

// uiautomationcoreapi.h's, with the enumerations as their values (MinGW's headers lack the event).
using HostProviderFromHwnd = HRESULT(WINAPI*)(HWND, IUnknown**);
using RaiseNotificationEvent = HRESULT(WINAPI*)(IUnknown*, int kind, int processing, BSTR text, BSTR activity);
constexpr int kActionCompleted = 2;  // NotificationKind_ActionCompleted
constexpr int kMostRecent = 3;       // NotificationProcessing_MostRecent: a newer result replaces one not yet said

template <class Function>
Function CoreFunction(const char* name) {
  static HMODULE core = LoadLibraryExW(L"uiautomationcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  return core != nullptr ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(core, name))) : nullptr;
}

}  // namespace

void Announce(HWND window, const UnicodeString& text) {
  static const auto hostProvider = CoreFunction<HostProviderFromHwnd>("UiaHostProviderFromHwnd");
  static const auto raise = CoreFunction<RaiseNotificationEvent>("UiaRaiseNotificationEvent");
  if (hostProvider == nullptr || raise == nullptr || text.empty()) return;
  IUnknown* provider = nullptr;
  if (FAILED(hostProvider(window, &provider)) || provider == nullptr) return;
  BSTR said = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()), static_cast<UINT>(text.size()));
  BSTR activity = SysAllocString(L"ScoreHelper.Announcement");
  if (said != nullptr && activity != nullptr) raise(provider, kActionCompleted, kMostRecent, said, activity);
  SysFreeString(activity);
  SysFreeString(said);
  provider->Release();
}

}  // namespace forms::win32
