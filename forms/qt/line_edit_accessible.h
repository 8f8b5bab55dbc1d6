#pragma once
// What a screen reader sees of a line edit: Qt 6.4's own interface hangs on the word at the end
// of the text and gives text-attribute runs of no length, so a reader drops the last digit.
// This one answers every boundary (text_segments.h) and gives one run over the whole text.

#include "forms/qt/accessible_text.h"

class QLineEdit;

namespace forms::qt {

class LineEditAccessible final : public AccessibleText, public QAccessibleEditableTextInterface {
 public:
  explicit LineEditAccessible(QLineEdit* edit);

  void* interface_cast(QAccessible::InterfaceType type) override;
  using AccessibleText::text;
  QString text(QAccessible::Text type) const override;
  void setText(QAccessible::Text type, const QString& text) override;
  QAccessible::State state() const override;

  // QAccessibleTextInterface, beyond reading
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

  // QAccessibleEditableTextInterface
  void deleteText(int startOffset, int endOffset) override;
  void insertText(int offset, const QString& text) override;
  void replaceText(int startOffset, int endOffset, const QString& text) override;

 private:
  QLineEdit* lineEdit() const;
  // Nothing of a password.
  QString AccessibleTextOf() const override;
};

}  // namespace forms::qt
