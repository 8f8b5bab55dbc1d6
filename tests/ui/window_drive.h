#pragma once
// Driving the real Qt window as a user and the window system would: files dropped on it, and
// its modal dialogs answered as they open. Shared by the window tests and the benchmarks.

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMetaObject>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <QWindow>
#include <deque>
#include <functional>
#include <optional>

// Answers the modal dialogs as they open, in order: each step gets the newly opened dialog.
class DialogScript {
 public:
  using Step = std::function<void(QWidget* dialog)>;
  explicit DialogScript(std::deque<Step> steps) : steps_(std::move(steps)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* open = QApplication::activeModalWidget();
      if (open == nullptr || open == last_ || !open->isVisible() || steps_.empty()) return;
      last_ = open;
      Step step = std::move(steps_.front());
      steps_.pop_front();
      ++answered_;
      // Queued: an answer may open the next dialog, whose loop must not run inside this timer
      // (a timer does not fire again while its own handler runs).
      QMetaObject::invokeMethod(open, [step = std::move(step), open] { step(open); }, Qt::QueuedConnection);
    });
    timer_.start(20);
  }
  int Answered() const { return answered_; }
  bool Done() const { return steps_.empty(); }

 private:
  std::deque<Step> steps_;
  QTimer timer_;
  QWidget* last_ = nullptr;
  int answered_ = 0;
};

// As the window system delivers a drop of these files at `at` in `window` (its middle unless
// given), offered as a file manager offers them: as URLs and as text. True when the window took
// both the drag and the drop.
inline bool DropFiles(QWidget* window, const QStringList& paths, std::optional<QPoint> at = std::nullopt) {
  QMimeData data;
  QList<QUrl> urls;
  QStringList lines;
  for (const QString& path : paths) {
    urls << QUrl::fromLocalFile(path);
    lines << urls.back().toString();
  }
  data.setUrls(urls);
  data.setText(lines.join(u'\n'));
  const QPoint point = at.value_or(QPoint(window->width() / 2, window->height() / 2));
  QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window->windowHandle(), &enter);
  if (!enter.isAccepted()) return false;
  QDropEvent drop(QPointF(point), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window->windowHandle(), &drop);
  return drop.isAccepted();
}
