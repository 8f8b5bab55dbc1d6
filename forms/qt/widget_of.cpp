#include "forms/qt/widget_of.h"

#include "forms/control.h"
#include "forms/form.h"
#include "forms/qt/native_control.h"

namespace forms::qt {
namespace {

QWidget* WidgetOfPeer(const ControlPeer* peer) {
  const auto* holder = dynamic_cast<const WidgetHolder*>(peer);
  return holder != nullptr ? holder->Widget() : nullptr;
}

}  // namespace

QWidget* WidgetOf(const TControl& control) { return WidgetOfPeer(control.Peer()); }
QWidget* WidgetOf(const TForm& form) { return WidgetOfPeer(form.Peer()); }

}  // namespace forms::qt
