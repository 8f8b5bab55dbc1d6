#pragma once
// What a screen reader sees of a drop-down list: its caption as the name and the chosen item as
// its value and text. Qt 6.4 makes the chosen item the name on Linux and offers no text, so a
// reader that names the box by its label never says the value.

#include "forms/qt/accessible_text.h"

class QComboBox;

namespace forms::qt {

class ComboBoxAccessible final : public AccessibleText {
 public:
  explicit ComboBoxAccessible(QComboBox* comboBox);

  using AccessibleText::text;
  QString text(QAccessible::Text type) const override;
  QAccessible::State state() const override;
  // The drop-down list, as in Qt's own interface.
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QStringList actionNames() const override;
  void doAction(const QString& actionName) override;

  // QAccessibleTextInterface beyond reading: the chosen item is read-only
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
  int selectionCount() const override;
  void addSelection(int startOffset, int endOffset) override;
  void removeSelection(int selectionIndex) override;
  void setSelection(int selectionIndex, int startOffset, int endOffset) override;
  int cursorPosition() const override;
  void setCursorPosition(int position) override;
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint& point) const override;
  void scrollToSubstring(int startIndex, int endIndex) override;

 private:
  QComboBox* comboBox() const;
  QString AccessibleTextOf() const override;
};

// A new item chosen with the list closed (Up, Down, the wheel), for a screen reader. Orca speaks
// it by moving to the item the box's selection interface names; Qt 6.4 has no selection
// interface, so the item is reported as the focus, as it is while the list is open.
void ReportChosenItem(QComboBox* comboBox);

}  // namespace forms::qt
