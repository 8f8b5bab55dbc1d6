// TEdit on QLineEdit.

#include <QFocusEvent>
#include <QLineEdit>

#include "forms/edit.h"
#include "forms/qt/native_control.h"

namespace forms::qt {
namespace {

// QLineEdit selects everything when tabbed into; here AutoSelect alone decides. It takes no
// drops, as an edit control on Windows: files dropped on a field are the form's to take, and
// their names never become the field's text.
class EditWidget final : public QLineEdit {
 public:
  explicit EditWidget(QWidget* parent) : QLineEdit(parent) { setAcceptDrops(false); }

  void SetAutoSelect(bool autoSelect) { autoSelect_ = autoSelect; }

 protected:
  void focusInEvent(QFocusEvent* event) override {
    const Qt::FocusReason reason = event->reason();
    // Focus coming back with its window (after a message box, say) is no new entry.
    const bool windowReturning = (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) && entered_;
    entered_ = true;
    QFocusEvent neutral(QEvent::FocusIn, Qt::OtherFocusReason);
    const bool qtWouldSelect =
        reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
    QLineEdit::focusInEvent(qtWouldSelect ? &neutral : event);
    if (autoSelect_ && reason != Qt::MouseFocusReason && !windowReturning) selectAll();
  }

  void focusOutEvent(QFocusEvent* event) override {
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) entered_ = false;
    QLineEdit::focusOutEvent(event);
  }

 private:
  bool autoSelect_ = true;
  bool entered_ = false;  // the field is its window's focus, whether or not the window is active
};

class EditPeerImpl final : public NativeControlPeer<EditPeer, EditWidget> {
 public:
  explicit EditPeerImpl(QWidget* parent) : NativeControlPeer(new EditWidget(parent)) {}

  void SetText(const UnicodeString& text) override { widget_->setText(ToQString(text)); }
  UnicodeString Text() const override { return FromQString(widget_->text()); }
  void SetMaxLength(int maxLength) override { widget_->setMaxLength(maxLength > 0 ? maxLength : kQtLimit); }
  void SetAlignment(TAlignment alignment) override { widget_->setAlignment(ToQtAlignment(alignment)); }
  void SetAutoSelect(bool autoSelect) override { widget_->SetAutoSelect(autoSelect); }
  void SelectAll() override { widget_->selectAll(); }

 private:
  static constexpr int kQtLimit = 32767;
};

}  // namespace
}  // namespace forms::qt

std::unique_ptr<forms::EditPeer> forms::CreateEditPeer(TEdit& /*edit*/, FormPeer& parent) {
  return std::make_unique<qt::EditPeerImpl>(dynamic_cast<qt::WidgetHolder&>(parent).Widget());
}
