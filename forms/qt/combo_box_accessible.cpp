#include "forms/qt/combo_box_accessible.h"

#include <QAbstractItemView>
#include <QComboBox>

namespace forms::qt {

ComboBoxAccessible::ComboBoxAccessible(QComboBox* comboBox) : AccessibleText(comboBox, QAccessible::ComboBox) {}

QComboBox* ComboBoxAccessible::comboBox() const { return static_cast<QComboBox*>(widget()); }

QString ComboBoxAccessible::AccessibleTextOf() const { return comboBox()->currentText(); }

// The name comes from the buddy label (QAccessibleWidget), the value is the chosen item.
QString ComboBoxAccessible::text(QAccessible::Text type) const {
  if (type == QAccessible::Value) return comboBox()->currentText();
  return QAccessibleWidget::text(type);
}

QAccessible::State ComboBoxAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.expandable = true;
  state.expanded = comboBox()->view()->isVisible();
  state.collapsed = !state.expanded;
  state.editable = comboBox()->isEditable();
  return state;
}

int ComboBoxAccessible::childCount() const { return 1; }

QAccessibleInterface* ComboBoxAccessible::child(int index) const {
  return index == 0 ? QAccessible::queryAccessibleInterface(comboBox()->view()) : nullptr;
}

int ComboBoxAccessible::indexOfChild(const QAccessibleInterface* child) const {
  return child != nullptr && child->object() == comboBox()->view() ? 0 : -1;
}

QStringList ComboBoxAccessible::actionNames() const {
  return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
}

void ComboBoxAccessible::doAction(const QString& actionName) {
  if (actionName == showMenuAction() || actionName == pressAction()) {
    if (comboBox()->view()->isVisible()) {
      comboBox()->hidePopup();
    } else {
      comboBox()->showPopup();
    }
    return;
  }
  QAccessibleWidget::doAction(actionName);
}

void ComboBoxAccessible::selection(int /*selectionIndex*/, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = 0;
}
int ComboBoxAccessible::selectionCount() const { return 0; }
void ComboBoxAccessible::addSelection(int /*startOffset*/, int /*endOffset*/) {}
void ComboBoxAccessible::removeSelection(int /*selectionIndex*/) {}
void ComboBoxAccessible::setSelection(int /*selectionIndex*/, int /*startOffset*/, int /*endOffset*/) {}
int ComboBoxAccessible::cursorPosition() const { return 0; }
void ComboBoxAccessible::setCursorPosition(int /*position*/) {}

// No per-character geometry: the whole field stands for each character.
QRect ComboBoxAccessible::characterRect(int offset) const {
  return offset >= 0 && offset < characterCount() ? rect() : QRect();
}

int ComboBoxAccessible::offsetAtPoint(const QPoint& point) const { return rect().contains(point) ? 0 : -1; }

void ComboBoxAccessible::scrollToSubstring(int /*startIndex*/, int /*endIndex*/) {}

void ReportChosenItem(QComboBox* comboBox) {
  if (!QAccessible::isActive() || !comboBox->hasFocus() || comboBox->view()->isVisible()) return;
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(comboBox->view());
  QAccessibleInterface* item = list != nullptr ? list->child(comboBox->currentIndex()) : nullptr;
  if (item == nullptr) return;
  QAccessibleEvent focus(item, QAccessible::Focus);
  QAccessible::updateAccessibility(&focus);
}

}  // namespace forms::qt
