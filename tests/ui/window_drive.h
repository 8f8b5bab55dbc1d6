#pragma once
// Driving the real Qt window as a user and the window system would: files dropped on it, and
// its modal dialogs answered as they open. Shared by the window tests and the benchmarks.

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMetaObject>
#include <QMimeData>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <QWindow>
#include <deque>
#include <functional>
#include <optional>

// Answers the modal dialogs as they open, in order: each step gets the newly opened dialog.
// An answer that closes its dialog is over only once that dialog's loop has returned: until
// then the dialogs open under it are still on top of the modal stack, though the answer may be
// about to close them too (Yes to the file dialog's own question accepts the file dialog as
// well), so they get no step until then.
class DialogScript {
 public:
  using Step = std::function<void(QWidget* dialog)>;
  explicit DialogScript(std::deque<Step> steps) : steps_(std::move(steps)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Offer(); });
    timer_.start(20);
  }
  int Answered() const { return answered_; }
  bool Done() const { return steps_.empty() && !queued_; }

 private:
  struct Closing {
    QPointer<QWidget> dialog;
    int loopLevel = 0;
    QList<QPointer<QWidget>> under;  // the windows open when it was answered
  };

  void Offer() {
    QWidget* open = QApplication::activeModalWidget();
    if (queued_ || open == nullptr || open == last_ || !open->isVisible() || steps_.empty()) return;
    if (StillClosing() && closing_.under.contains(open)) return;
    // Queued: an answer may open the next dialog, whose loop must not run inside this timer
    // (a timer does not fire again while its own handler runs). Should the dialog be gone by
    // then, the step is for the next one.
    queued_ = true;
    QMetaObject::invokeMethod(
        &timer_,
        [this, dialog = QPointer<QWidget>(open)] {
          queued_ = false;
          if (dialog != nullptr && dialog->isVisible()) Answer(dialog);
        },
        Qt::QueuedConnection);
  }

  void Answer(QWidget* dialog) {
    Closing answering{dialog, QThread::currentThread()->loopLevel(), {}};
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window != dialog && window->isVisible()) answering.under << window;
    }
    last_ = dialog;
    Step step = std::move(steps_.front());
    steps_.pop_front();
    ++answered_;
    // Before the step, for a step that waits after closing its dialog; after it again, as the
    // dialogs it opened and answered in between took the place.
    closing_ = answering;
    step(dialog);
    closing_ = answering;
  }

  bool StillClosing() const {
    return closing_.dialog != nullptr && !closing_.dialog->isVisible() &&
           QThread::currentThread()->loopLevel() >= closing_.loopLevel;
  }

  std::deque<Step> steps_;
  QTimer timer_;
  // Guarded: a dialog opened once the last one is gone may be given its address.
  QPointer<QWidget> last_;
  Closing closing_;
  bool queued_ = false;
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
