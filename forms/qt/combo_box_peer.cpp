// TComboBox on QComboBox: not editable as a drop-down list, so nothing can be typed or cleared.

#include <QComboBox>

#include "forms/combo_box.h"
#include "forms/qt/widget_peer.h"

namespace forms::qt {
namespace {

class ComboBoxPeerImpl final : public WidgetPeer<ComboBoxPeer, QComboBox> {
 public:
  explicit ComboBoxPeerImpl(QWidget* parent) : WidgetPeer(new QComboBox(parent)) {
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
