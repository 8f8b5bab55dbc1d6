#include "forms/qt/announcement.h"

#include <QAccessible>

namespace forms::qt {

Announcement::Announcement(QWidget* window) : QWidget(window) {
  setObjectName(QStringLiteral("announcement"));
  setFocusPolicy(Qt::NoFocus);
  hide();
}

void Announcement::Announce(const QString& text) {
  setAccessibleName(text);
  // Shown to the reader only: as a widget it stays hidden, taking no room and no clicks.
  QAccessibleEvent shown(this, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
}

}  // namespace forms::qt
