#include "forms/win32/window_of.h"

#include "forms/backend.h"
#include "forms/control.h"
#include "forms/form.h"

namespace forms::win32 {
namespace {

HWND WindowOfPeer(const void* peer, const WindowHolder* holder) { return peer != nullptr && holder != nullptr ? holder->Window() : nullptr; }

}  // namespace

HWND WindowOf(const TControl& control) {
  return WindowOfPeer(control.Peer(), dynamic_cast<const WindowHolder*>(control.Peer()));
}

HWND WindowOf(const TForm& form) { return WindowOfPeer(form.Peer(), dynamic_cast<const WindowHolder*>(form.Peer())); }

}  // namespace forms::win32
