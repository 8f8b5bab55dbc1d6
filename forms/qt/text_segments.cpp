#include "forms/qt/text_segments.h"

#include <QList>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <optional>

namespace forms::qt {
namespace {

// Every boundary position in order, 0 and the length included.
QList<int> Boundaries(const QString& text, QAccessible::TextBoundaryType boundary) {
  QList<int> positions{0};
  const auto finderType = [&]() -> std::optional<QTextBoundaryFinder::BoundaryType> {
    switch (boundary) {
      case QAccessible::CharBoundary: return QTextBoundaryFinder::Grapheme;
      case QAccessible::WordBoundary: return QTextBoundaryFinder::Word;
      case QAccessible::SentenceBoundary: return QTextBoundaryFinder::Sentence;
      default: return std::nullopt;
    }
  }();
  if (finderType) {
    QTextBoundaryFinder finder(*finderType, text);
    // Only forward steps, each past the last: this ends at the end of the text.
    for (qsizetype next = finder.toNextBoundary(); next > positions.back(); next = finder.toNextBoundary()) {
      positions.append(static_cast<int>(next));
    }
  } else if (boundary == QAccessible::LineBoundary || boundary == QAccessible::ParagraphBoundary) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
      if (text[i] == u'\n') positions.append(static_cast<int>(i + 1));
    }
  }
  if (positions.back() != text.size()) positions.append(static_cast<int>(text.size()));
  return positions;
}

}  // namespace

TextSegment SegmentAt(const QString& text, int offset, QAccessible::TextBoundaryType boundary) {
  const int length = static_cast<int>(text.size());
  if (length == 0) return {};
  offset = std::clamp(offset, 0, length);
  if (offset == length && boundary == QAccessible::CharBoundary) return {length, length};
  const QList<int> positions = Boundaries(text, boundary);
  // The last boundary not after the offset; at the end of the text the one before it.
  const auto after = std::upper_bound(positions.begin(), positions.end(), std::min(offset, length - 1));
  return {*(after - 1), *after};
}

TextSegment SegmentBefore(const QString& text, int offset, QAccessible::TextBoundaryType boundary) {
  const TextSegment at = SegmentAt(text, offset, boundary);
  if (at.start == 0) return {};
  return SegmentAt(text, at.start - 1, boundary);
}

TextSegment SegmentAfter(const QString& text, int offset, QAccessible::TextBoundaryType boundary) {
  const int length = static_cast<int>(text.size());
  const TextSegment at = SegmentAt(text, offset, boundary);
  if (at.end >= length) return {length, length};
  return SegmentAt(text, at.end, boundary);
}

QString TextOfSegment(const QString& text, int offset, QAccessible::TextBoundaryType boundary, SegmentSide side,
                      int* startOffset, int* endOffset) {
  TextSegment segment;
  switch (side) {
    case SegmentSide::Before: segment = SegmentBefore(text, offset, boundary); break;
    case SegmentSide::At: segment = SegmentAt(text, offset, boundary); break;
    case SegmentSide::After: segment = SegmentAfter(text, offset, boundary); break;
  }
  *startOffset = segment.start;
  *endOffset = segment.end;
  return text.mid(segment.start, segment.end - segment.start);
}

QString TextBetween(const QString& text, int startOffset, int endOffset) {
  const int start = std::clamp(startOffset, 0, static_cast<int>(text.size()));
  const int end = std::clamp(endOffset, start, static_cast<int>(text.size()));
  return text.mid(start, end - start);
}

void WholeTextRun(const QString& text, int offset, int* startOffset, int* endOffset) {
  const bool inside = offset >= 0 && offset <= text.size();
  *startOffset = inside ? 0 : -1;
  *endOffset = inside ? static_cast<int>(text.size()) : -1;
}

}  // namespace forms::qt
