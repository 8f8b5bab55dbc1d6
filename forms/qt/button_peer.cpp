// TButton on QPushButton. The form is a plain window, not a QDialog, so no button is the default
// that Enter in a field would press; Enter or Space on the focused button presses it.

#include <QKeyEvent>
#include <QPushButton>

#include "forms/button.h"
#include "forms/event_handler.h"
#include "forms/qt/native_control.h"

namespace forms::qt {
namespace {

// Not auto-default: Qt marks such a button as the default while it has the focus and leaves the
// mark on after a box has taken the focus, so screen readers name it the window's default
// button. Enter on the button itself is handled here instead.
class ButtonWidget final : public QPushButton {
 public:
  explicit ButtonWidget(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
    setDefault(false);
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && !event->isAutoRepeat()) {
      click();
      return;
    }
    QPushButton::keyPressEvent(event);
  }
};

class ButtonPeerImpl final : public NativeControlPeer<ControlPeer, ButtonWidget> {
 public:
  ButtonPeerImpl(TButton& owner, QWidget* parent) : NativeControlPeer(new ButtonWidget(parent)) {
    widget_->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(widget_, &QPushButton::clicked, widget_,
                     [&owner] { CallEventHandler(&owner, [&owner] { owner.Click(); }); });
  }

  void SetText(const UnicodeString& text) override { widget_->setText(ToQString(text)); }
  UnicodeString Text() const override { return FromQString(widget_->text()); }
};

}  // namespace
}  // namespace forms::qt

std::unique_ptr<forms::ControlPeer> forms::CreateButtonPeer(TButton& button, FormPeer& parent) {
  return std::make_unique<qt::ButtonPeerImpl>(button, dynamic_cast<qt::WidgetHolder&>(parent).Widget());
}
