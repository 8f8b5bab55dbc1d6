#include "forms/qt/file_dialog_filter.h"

#include "forms/qt/qt_conversions.h"

namespace forms::qt {

QStringList FileDialogFilter(const UnicodeString& filter) {
  const QStringList parts = ToQString(filter).split(u'|');
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
    for (QString& pattern : patterns) {
      pattern = pattern.trimmed();
      if (pattern == QStringLiteral("*.*")) pattern = QStringLiteral("*");
    }
    const QString shown = patterns.join(u' ');
    // Qt reads the patterns from the last parentheses of the description: they must be these.
    QString description = parts[i];
    if (description.contains(u'(')) description = description.left(description.lastIndexOf(u'(')).trimmed();
    filters << description + QStringLiteral(" (") + shown + QLatin1Char(')');
  }
  return filters;
}

}  // namespace forms::qt
