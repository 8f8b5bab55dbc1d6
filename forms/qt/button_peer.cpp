// TButton on QPushButton. The form is a plain window, not a QDialog, so no button becomes the
// default that Enter in a field would press; Enter or Space on the focused button presses it.

#include <QPushButton>

#include "forms/button.h"
#include "forms/event_handler.h"
#include "forms/qt/widget_peer.h"

namespace forms::qt {
namespace {

class ButtonPeerImpl final : public WidgetPeer<ControlPeer, QPushButton> {
 public:
  ButtonPeerImpl(TButton& owner, QWidget* parent) : WidgetPeer(new QPushButton(parent)) {
    widget_->setAutoDefault(true);  // outside a dialog: only Enter while the button has the focus
    widget_->setDefault(false);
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
