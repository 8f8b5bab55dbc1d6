#include "forms/qt/announcer.h"

#include <QAccessible>

namespace forms::qt {

Announcer::Announcer(QWidget* window) : QWidget(window) {
  setObjectName(QStringLiteral("announcer"));
  setFocusPolicy(Qt::NoFocus);
  hide();
}

void Announcer::Say(const QString& text) {
  setAccessibleName(text);
  // Shown to the reader only: as a widget it stays hidden, taking no room and no clicks.
  QAccessibleEvent shown(this, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
}

}  // namespace forms::qt
