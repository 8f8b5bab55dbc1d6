#pragma once
// A polite announcement on Qt 6.4, which has no announcement event: a notification that shows.
// Orca speaks a notification when it appears, after what it is saying, and keeps it in its list
// of notifications; the focus stays where it is. Nothing of it is drawn.

#include <QWidget>

namespace forms::qt {

class Announcement final : public QWidget {
 public:
  explicit Announcement(QWidget* window);

  void Announce(const QString& text);
};

}  // namespace forms::qt
