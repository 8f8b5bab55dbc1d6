#include "forms/qt/accessible_text.h"

#include "forms/qt/text_segments.h"

namespace forms::qt {
namespace {

constexpr int kCursorOffset = -2;

}  // namespace

void* AccessibleText::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

int AccessibleText::ResolveOffset(int offset) const { return offset == kCursorOffset ? cursorPosition() : offset; }

QString AccessibleText::text(int startOffset, int endOffset) const {
  return TextBetween(AccessibleTextOf(), startOffset, endOffset);
}

QString AccessibleText::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                                         int* endOffset) const {
  return TextOfSegment(AccessibleTextOf(), ResolveOffset(offset), boundary, SegmentSide::Before, startOffset,
                       endOffset);
}

QString AccessibleText::textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                                        int* endOffset) const {
  return TextOfSegment(AccessibleTextOf(), ResolveOffset(offset), boundary, SegmentSide::After, startOffset,
                       endOffset);
}

QString AccessibleText::textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                                     int* endOffset) const {
  return TextOfSegment(AccessibleTextOf(), ResolveOffset(offset), boundary, SegmentSide::At, startOffset, endOffset);
}

int AccessibleText::characterCount() const { return static_cast<int>(AccessibleTextOf().size()); }

// One run of default attributes over the whole text: a reader builds its line from the runs.
QString AccessibleText::attributes(int offset, int* startOffset, int* endOffset) const {
  WholeTextRun(AccessibleTextOf(), offset, startOffset, endOffset);
  return {};
}

}  // namespace forms::qt
