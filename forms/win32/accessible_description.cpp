#include "forms/win32/accessible_description.h"

#include <oleacc.h>

#include "forms/win32/wide_text.h"

namespace forms::win32 {
namespace {

// The annotation service's identifiers (oleacc.h declares them; these spare linking the GUIDs).
constexpr CLSID kAccPropServicesClass = {0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};
constexpr IID kAccPropServicesInterface = {0x6e26e776, 0x04f0, 0x495d, {0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69}};
constexpr GUID kDescriptionProperty = {0x4d48dfe4, 0xbd3f, 0x491f, {0xa6, 0x48, 0x49, 0x2d, 0x6f, 0x20, 0xc5, 0x88}};

}  // namespace

void SetAccessibleDescriptionOf(HWND window, const UnicodeString& text) {
  IAccPropServices* services = nullptr;
  if (FAILED(CoCreateInstance(kAccPropServicesClass, nullptr, CLSCTX_INPROC_SERVER, kAccPropServicesInterface,
                              reinterpret_cast<void**>(&services)))) {
    return;
  }
  MSAAPROPID property = kDescriptionProperty;
  if (text.empty()) {
    services->ClearHwndProps(window, OBJID_CLIENT, CHILDID_SELF, &property, 1);
  } else {
    services->SetHwndPropStr(window, OBJID_CLIENT, CHILDID_SELF, property, Wide(text));
  }
  services->Release();
}

}  // namespace forms::win32
