#include "forms/qt/line_edit_accessible.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>


namespace forms::qt {
namespace {

// QLineEdit's text starts this far inside its contents rectangle (its private horizontal margin).
constexpr int kTextMargin = 2;

}  // namespace

LineEditAccessible::LineEditAccessible(QLineEdit* edit) : AccessibleText(edit, QAccessible::EditableText) {}

QLineEdit* LineEditAccessible::lineEdit() const { return static_cast<QLineEdit*>(widget()); }

void* LineEditAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
  return AccessibleText::interface_cast(type);
}

QString LineEditAccessible::AccessibleTextOf() const {
  return lineEdit()->echoMode() == QLineEdit::Normal ? lineEdit()->text() : QString();
}

QString LineEditAccessible::text(QAccessible::Text type) const {
  if (type == QAccessible::Value) return AccessibleTextOf();
  if (type == QAccessible::Name) {
    const QString name = QAccessibleWidget::text(type);
    return name.isEmpty() ? lineEdit()->placeholderText() : name;
  }
  return QAccessibleWidget::text(type);
}

void LineEditAccessible::setText(QAccessible::Text type, const QString& text) {
  if (type != QAccessible::Value) {
    QAccessibleWidget::setText(type, text);
    return;
  }
  replaceText(0, characterCount(), text);
}

QAccessible::State LineEditAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.editable = !lineEdit()->isReadOnly();
  state.readOnly = lineEdit()->isReadOnly();
  state.selectableText = true;
  state.passwordEdit = lineEdit()->echoMode() != QLineEdit::Normal;
  return state;
}

void LineEditAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = 0;
  if (selectionIndex != 0 || !lineEdit()->hasSelectedText()) return;
  *startOffset = lineEdit()->selectionStart();
  *endOffset = lineEdit()->selectionEnd();
}

int LineEditAccessible::selectionCount() const { return lineEdit()->hasSelectedText() ? 1 : 0; }

void LineEditAccessible::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

void LineEditAccessible::removeSelection(int selectionIndex) {
  if (selectionIndex == 0) lineEdit()->deselect();
}

void LineEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
  if (selectionIndex != 0) return;
  const int length = characterCount();
  const int start = std::clamp(startOffset, 0, length);
  const int end = std::clamp(endOffset, 0, length);
  lineEdit()->setSelection(start, end - start);
}

int LineEditAccessible::cursorPosition() const { return lineEdit()->cursorPosition(); }

void LineEditAccessible::setCursorPosition(int position) { lineEdit()->setCursorPosition(position); }

// On the screen; measured with the font as QLineEdit lays out an unscrolled line.
QRect LineEditAccessible::characterRect(int offset) const {
  const QString shown = lineEdit()->displayText();
  if (offset < 0 || offset >= shown.size()) return {};
  const QFontMetrics metrics(lineEdit()->font());
  QStyleOptionFrame option;
  option.initFrom(lineEdit());
  const QRect area = lineEdit()
                         ->style()
                         ->subElementRect(QStyle::SE_LineEditContents, &option, lineEdit())
                         .marginsRemoved(lineEdit()->textMargins())
                         .adjusted(kTextMargin, 0, -kTextMargin, 0);
  const int width = metrics.horizontalAdvance(shown);
  const Qt::Alignment alignment = QStyle::visualAlignment(lineEdit()->layoutDirection(), lineEdit()->alignment());
  int left = area.left();
  if (alignment & Qt::AlignRight) left = area.right() + 1 - width;
  if (alignment & Qt::AlignHCenter) left = area.left() + (area.width() - width) / 2;
  const int x = left + metrics.horizontalAdvance(shown.left(offset));
  const QRect rect(x, area.top() + (area.height() - metrics.height()) / 2,
                   metrics.horizontalAdvance(shown.mid(offset, 1)), metrics.height());
  return QRect(lineEdit()->mapToGlobal(rect.topLeft()), rect.size());
}

int LineEditAccessible::offsetAtPoint(const QPoint& point) const {
  const QPoint local = lineEdit()->mapFromGlobal(point);
  return lineEdit()->rect().contains(local) ? lineEdit()->cursorPositionAt(local) : -1;
}

void LineEditAccessible::scrollToSubstring(int startIndex, int /*endIndex*/) { setCursorPosition(startIndex); }

void LineEditAccessible::deleteText(int startOffset, int endOffset) { replaceText(startOffset, endOffset, {}); }

void LineEditAccessible::insertText(int offset, const QString& text) { replaceText(offset, offset, text); }

// As typing would: through the validator and the maximum length, undoable.
void LineEditAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
  if (lineEdit()->isReadOnly()) return;
  setSelection(0, startOffset, endOffset);
  if (lineEdit()->hasSelectedText()) {
    lineEdit()->insert(text);
  } else {
    lineEdit()->setCursorPosition(std::clamp(startOffset, 0, characterCount()));
    lineEdit()->insert(text);
  }
}

}  // namespace forms::qt
