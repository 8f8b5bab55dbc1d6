#include "forms/qt/modal_owner.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>

namespace forms::qt {
namespace {

QPointer<QWidget>& LastFocusedWindow() {
  static QPointer<QWidget> window;
  return window;
}

// A form: a top-level window that is neither a box nor a dialog nor a popup.
bool IsFormWindow(const QWidget* widget) {
  return widget != nullptr && widget->isWindow() && qobject_cast<const QDialog*>(widget) == nullptr &&
         widget->windowType() != Qt::Popup && widget->windowType() != Qt::ToolTip;
}

}  // namespace

void TrackFocusedWindows() {
  QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget* /*old*/, QWidget* now) {
    QWidget* window = now != nullptr ? now->window() : nullptr;
    if (IsFormWindow(window)) LastFocusedWindow() = window;
  });
}

QWidget* ModalOwner() {
  if (QWidget* active = QApplication::activeWindow()) return active;
  QWidget* last = LastFocusedWindow();
  if (last != nullptr && last->isVisible()) return last;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (IsFormWindow(window) && window->isVisible()) return window;
  }
  return nullptr;
}

void ReturnFocus(QWidget* owner) {
  if (owner == nullptr || !owner->isVisible()) return;
  owner->activateWindow();
}

}  // namespace forms::qt
