// A class table dropped on the real window, timed: the drop, the save dialog confirmed at once
// with the name it proposes (NAME-scores.csv beside the table, which must not exist yet), the
// summary box. Prints one line of figures (bench/class_table_window.py reads them):
//   to_dialog_ms        drop to the save dialog showing (reading and checking the table)
//   computing_ms        dialog confirmed to the summary showing (the file is written by then)
//   pause_to_dialog_ms  the event loop's longest pause before the dialog showed
//   pause_computing_ms  its longest pause while computing
//   pause_*_cpu_ms      the same in this thread's processor time
//   rss_before, peak_rss  resident set just before the drop, and the peak after it (bytes)
//   progress_shown      whether the caption showed a percentage
// Usage: class_table_window TABLE   (Qt's offscreen platform unless QT_QPA_PLATFORM says)

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "forms/application.h"
#include "forms/qt/widget_of.h"
#include "tests/ui/window_drive.h"
#include "ui/Unit1.h"

namespace {

// The kernel's count in kB for `field` ("VmRSS", "VmHWM") of this process, in bytes.
long long StatusBytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string name;
  long long kilobytes = 0;
  while (status >> name) {
    if (name == field + ":" && status >> kilobytes) return kilobytes * 1024;
    status.ignore(1 << 10, '\n');
  }
  return -1;
}

// Lets VmHWM start again from the current resident set.
bool ResetPeak() { return static_cast<bool>(std::ofstream("/proc/self/clear_refs") << "5"); }

// This thread's processor time in ms: a pause that used little of it was other programs' turn
// on a shared machine, not the window's work.
double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// The longest time between two turns of the event loop, as a precise 1 ms timer sees it, in
// wall time and in the processor time this thread used in between.
class PauseMonitor {
 public:
  PauseMonitor() {
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
    clock_.start();
    timer_.start(1);
  }
  double Now() const { return clock_.nsecsElapsed() / 1e6; }
  struct Pause {
    double wall = 0;
    double cpu = 0;
  };
  // The longest pauses since the last call, and ends them there.
  Pause TakeLongest() {
    Tick();
    const Pause longest = longest_;
    longest_ = {};
    return longest;
  }

 private:
  void Tick() {
    const Pause now{Now(), ThreadCpuMs()};
    if (last_) {
      longest_.wall = std::max(longest_.wall, now.wall - last_->wall);
      longest_.cpu = std::max(longest_.cpu, now.cpu - last_->cpu);
    }
    last_ = now;
  }

  QTimer timer_;
  QElapsedTimer clock_;
  std::optional<Pause> last_;
  Pause longest_;
};

// Calls `shown` as each dialog shows, before the dialog's own loop runs: the moment the user
// sees it, sooner than DialogScript's polling notices.
class DialogShowWatch : public QObject {
 public:
  explicit DialogShowWatch(std::function<void(QWidget*)> shown) : shown_(std::move(shown)) {
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Show && qobject_cast<QDialog*>(object) != nullptr) {
      shown_(static_cast<QWidget*>(object));
    }
    return false;
  }

 private:
  std::function<void(QWidget*)> shown_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: class_table_window TABLE\n");
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const QString table = QString::fromLocal8Bit(argv[1]);
  Application->Initialize();
  TForm1 form(Application);
  form.Show();
  QWidget* window = forms::qt::WidgetOf(form);
  const UnicodeString caption = form.Caption();

  PauseMonitor monitor;
  double dropped = 0, dialogShown = 0, confirmed = 0, summaryShown = 0;
  PauseMonitor::Pause pauseToDialog, pauseComputing;
  long long rssBefore = 0, peak = 0;
  bool progressShown = false;
  bool failed = false;

  DialogShowWatch watch([&](QWidget* dialog) {
    if (qobject_cast<QFileDialog*>(dialog) != nullptr && dialogShown == 0) {
      dialogShown = monitor.Now();
      pauseToDialog = monitor.TakeLongest();
    } else if (qobject_cast<QMessageBox*>(dialog) != nullptr && summaryShown == 0) {
      summaryShown = monitor.Now();
      pauseComputing = monitor.TakeLongest();
      peak = StatusBytes("VmHWM");
    }
  });
  DialogScript script({
      [&](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        if (files == nullptr) {
          failed = true;
          QApplication::exit(1);
          return;
        }
        confirmed = monitor.Now();
        monitor.TakeLongest();
        static_cast<QDialog*>(files)->accept();
      },
      [&](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        if (box == nullptr) failed = true;
        static_cast<QDialog*>(dialog)->accept();
        QApplication::exit(failed ? 1 : 0);
      },
  });
  QTimer captionWatch;
  QObject::connect(&captionWatch, &QTimer::timeout, [&] { progressShown |= form.Caption() != caption; });
  captionWatch.start(50);

  // From the loop, as the window system's drop arrives, once the window is up.
  QTimer::singleShot(500, [&] {
    rssBefore = StatusBytes("VmRSS");
    if (!ResetPeak()) std::fprintf(stderr, "class_table_window: cannot reset the peak resident set\n");
    monitor.TakeLongest();
    dropped = monitor.Now();
    if (!DropFiles(window, {table})) {
      failed = true;
      QApplication::exit(1);
    }
  });
  const int status = QApplication::exec();
  if (status != 0 || failed) {
    std::fprintf(stderr, "class_table_window: the window did not answer as expected\n");
    return 1;
  }
  std::printf(
      "to_dialog_ms=%.1f computing_ms=%.1f pause_to_dialog_ms=%.1f pause_to_dialog_cpu_ms=%.1f "
      "pause_computing_ms=%.1f pause_computing_cpu_ms=%.1f rss_before=%lld peak_rss=%lld progress_shown=%d\n",
      dialogShown - dropped, summaryShown - confirmed, pauseToDialog.wall, pauseToDialog.cpu, pauseComputing.wall,
      pauseComputing.cpu, rssBefore, peak, progressShown ? 1 : 0);
  return 0;
}
