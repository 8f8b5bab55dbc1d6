#include "forms/qt/qt_conversions.h"

#include <QApplication>
#include <QPalette>
#include <QStringList>

namespace forms::qt {

QString LiteralWindowTitle(const UnicodeString& title) {
  QString text = ToQString(title);
  text.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
  return text;
}

QFont ToQFont(const TFont& font) {
  QFont result;
  QStringList families{ToQString(font.Name)};
  // Qt tries a family's substitutes (the built-in Song face for 宋体) only after every listed
  // family, so they come right after it.
  families.append(QFont::substitutes(families.front()));
  // 宋体 is SimSun's Chinese name; fontconfig may know only one of them.
  for (const char* fallback : {"SimSun", "NSimSun", "WenQuanYi Micro Hei", "Noto Sans CJK SC", "Droid Sans Fallback"}) {
    const QString family = QString::fromLatin1(fallback);
    if (!families.contains(family)) families.append(family);
  }
  result.setFamilies(families);
  // Negative heights give the character height, the em size Qt calls pixel size; positive
  // heights include the internal leading, which only the font knows, so they are taken as is.
  if (font.Height != 0) result.setPixelSize(font.Height < 0 ? -font.Height : font.Height);
  result.setBold(font.Style.Contains(fsBold));
  result.setItalic(font.Style.Contains(fsItalic));
  result.setUnderline(font.Style.Contains(fsUnderline));
  result.setStrikeOut(font.Style.Contains(fsStrikeOut));
  return result;
}

QColor ToQColor(TColor color) {
  if (!IsSystemColor(color)) {
    const auto bgr = static_cast<std::uint32_t>(color);
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF), static_cast<int>((bgr >> 16) & 0xFF));
  }
  const QPalette palette = QApplication::palette();
  switch (SystemColorIndex(color)) {
    case SystemColorIndex(clWindow): return palette.color(QPalette::Base);
    case SystemColorIndex(clWindowText): return palette.color(QPalette::Text);
    case SystemColorIndex(clBtnText): return palette.color(QPalette::ButtonText);
    case SystemColorIndex(clBtnFace): return palette.color(QPalette::Button);
    default: return palette.color(QPalette::Window);
  }
}

Qt::Alignment ToQtAlignment(TAlignment alignment) {
  switch (alignment) {
    case taRightJustify: return Qt::AlignRight | Qt::AlignVCenter;
    case taCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    case taLeftJustify: break;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

QKeySequence ToQKeySequence(TShortCut shortCut) {
  const int key = ShortCutKey(shortCut);
  int qtKey = 0;
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) {
    qtKey = key;  // Qt::Key_A and Qt::Key_0 onwards are these characters too
  } else if (key >= 0x70 && key <= 0x87) {  // the virtual keys F1 to F24
    qtKey = Qt::Key_F1 + (key - 0x70);
  } else {
    return {};
  }
  int modifiers = 0;
  if ((shortCut & scShift) != 0) modifiers |= Qt::SHIFT;
  if ((shortCut & scCtrl) != 0) modifiers |= Qt::CTRL;
  if ((shortCut & scAlt) != 0) modifiers |= Qt::ALT;
  return QKeySequence(qtKey | modifiers);
}

}  // namespace forms::qt
