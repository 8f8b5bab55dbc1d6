// TComboBox on QComboBox: not editable as a drop-down list, so nothing can be typed or cleared.
// It behaves as a Windows drop-down list: the list opens below the field, never over it, and
// the mouse wheel changes the item only while the box has the focus.

#include <QComboBox>
#include <QProxyStyle>
#include <QWheelEvent>

#include "forms/combo_box.h"
#include "forms/qt/combo_box_accessible.h"
#include "forms/qt/native_control.h"

namespace forms::qt {
namespace {

// Some styles (Fusion among them) open a drop-down list over the field, its current item on
// the field, hiding what is above it.
class ListBelowStyle final : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_ComboBox_Popup) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

class ComboBoxWidget final : public QComboBox {
 public:
  explicit ComboBoxWidget(QWidget* parent) : QComboBox(parent), style_(new ListBelowStyle) {
    style_->setParent(this);
    setStyle(style_);
    setFocusPolicy(Qt::StrongFocus);  // the wheel gives no focus
    connect(this, &QComboBox::currentIndexChanged, this, [this] { ReportChosenItem(this); });
  }

 protected:
  void wheelEvent(QWheelEvent* event) override {
    if (hasFocus()) {
      QComboBox::wheelEvent(event);
    } else {
      event->ignore();  // scrolling over the window changes nothing
    }
  }

 private:
  ListBelowStyle* style_;
};

class ComboBoxPeerImpl final : public NativeControlPeer<ComboBoxPeer, ComboBoxWidget> {
 public:
  explicit ComboBoxPeerImpl(QWidget* parent) : NativeControlPeer(new ComboBoxWidget(parent)) {
    widget_->setInsertPolicy(QComboBox::NoInsert);
  }

  void SetText(const UnicodeString& text) override {
    if (widget_->isEditable()) widget_->setEditText(ToQString(text));
  }
  UnicodeString Text() const override { return FromQString(widget_->currentText()); }
  void SetDropDownList(bool dropDownList) override { widget_->setEditable(!dropDownList); }
  void SetItems(const std::vector<UnicodeString>& items) override {
    widget_->clear();
    for (const UnicodeString& item : items) widget_->addItem(ToQString(item));
    widget_->setCurrentIndex(-1);
  }
  void SetItemIndex(int index) override { widget_->setCurrentIndex(index); }
  int ItemIndex() const override { return widget_->currentIndex(); }
};

}  // namespace
}  // namespace forms::qt

std::unique_ptr<forms::ComboBoxPeer> forms::CreateComboBoxPeer(TComboBox& /*comboBox*/, FormPeer& parent) {
  return std::make_unique<qt::ComboBoxPeerImpl>(dynamic_cast<qt::WidgetHolder&>(parent).Widget());
}
