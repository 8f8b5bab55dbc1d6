// TLabel on QLabel: plain text, top-left, no margins, the form's background showing through.
// The label is its control's buddy: Qt's accessibility then reports the label as the control's
// caption (the "labelled by" relation) and its text as the name of an edit.

#include <QLabel>

#include "forms/label.h"
#include "forms/qt/native_control.h"

namespace forms::qt {
namespace {

class LabelPeerImpl final : public NativeControlPeer<LabelPeer, QLabel> {
 public:
  explicit LabelPeerImpl(QWidget* parent) : NativeControlPeer(new QLabel(parent)) {
    widget_->setTextFormat(Qt::PlainText);
    widget_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    widget_->setMargin(0);
    widget_->setIndent(0);
  }

  void SetText(const UnicodeString& text) override { widget_->setText(ToQString(text)); }
  UnicodeString Text() const override { return FromQString(widget_->text()); }
  void SetFocusControl(ControlPeer* control) override {
    widget_->setBuddy(control != nullptr ? dynamic_cast<WidgetHolder&>(*control).Widget() : nullptr);
  }
};

}  // namespace
}  // namespace forms::qt

std::unique_ptr<forms::LabelPeer> forms::CreateLabelPeer(TLabel& /*label*/, FormPeer& parent) {
  return std::make_unique<qt::LabelPeerImpl>(dynamic_cast<qt::WidgetHolder&>(parent).Widget());
}
