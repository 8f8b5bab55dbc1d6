#pragma once
// Between the layer's values and Qt's.

#include <QColor>
#include <QFont>
#include <QKeySequence>
#include <QString>

#include "forms/alignment.h"
#include "forms/color.h"
#include "forms/font.h"
#include "forms/shortcut.h"
#include "runtime/unicode_string.h"

namespace forms::qt {

inline QString ToQString(const UnicodeString& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}
inline UnicodeString FromQString(const QString& text) { return text.toStdU16String(); }

// Qt reads "[*]" in a window title as the modified-marker place; doubled it stands for itself.
QString LiteralWindowTitle(const UnicodeString& title);

// The requested family first, then its substitutes, then fonts that have the CJK characters the captions need, so
// text never falls back to empty boxes.
QFont ToQFont(const TFont& font);

// System colours come from the application's palette.
QColor ToQColor(TColor color);

Qt::Alignment ToQtAlignment(TAlignment alignment);

// Letters, digits and F1 to F24 with their modifiers; an empty sequence for any other key.
QKeySequence ToQKeySequence(TShortCut shortCut);

}  // namespace forms::qt
