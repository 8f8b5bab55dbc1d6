#pragma once
// Pieces of a text by accessibility boundary (character, word, sentence, line, paragraph), for
// screen readers asking for "the word at offset 2". Qt 6.4's own answer loops forever at the
// end of the text; these always answer.

#include <QAccessible>
#include <QString>

namespace forms::qt {

struct TextSegment {
  int start = 0;
  int end = 0;
  friend bool operator==(const TextSegment&, const TextSegment&) = default;
};

// The piece holding `offset` (clamped to the text). At the end of the text: the last piece, or
// the empty piece there for characters. Empty text: {0, 0}.
TextSegment SegmentAt(const QString& text, int offset, QAccessible::TextBoundaryType boundary);
// The piece before / after SegmentAt's piece; the empty piece at the start / end when none.
TextSegment SegmentBefore(const QString& text, int offset, QAccessible::TextBoundaryType boundary);
TextSegment SegmentAfter(const QString& text, int offset, QAccessible::TextBoundaryType boundary);

// QAccessibleTextInterface's textAtOffset family on SegmentAt/Before/After.
enum class SegmentSide { Before, At, After };
QString TextOfSegment(const QString& text, int offset, QAccessible::TextBoundaryType boundary, SegmentSide side,
                      int* startOffset, int* endOffset);

// text[startOffset, endOffset), the offsets clamped to the text.
QString TextBetween(const QString& text, int startOffset, int endOffset);

// The attribute run holding `offset` of a text in one style: the whole text; {-1, -1} outside.
void WholeTextRun(const QString& text, int offset, int* startOffset, int* endOffset);

}  // namespace forms::qt
