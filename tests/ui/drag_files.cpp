// Drags files as a file manager does, over the X drag-and-drop protocol, for a server without
// one: a small window at the screen's lower right corner starts dragging the files when the mouse button
// goes down on it (xdotool can then carry the drag to another program's window and let go).
// Exits 0 once the files were dropped and taken, 1 when the drag ended otherwise.
// Usage: drag_files FILE...

#include <QApplication>
#include <QDrag>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <cstdio>

namespace {

class DragSource : public QWidget {
 public:
  explicit DragSource(QList<QUrl> files) : files_(std::move(files)) {
    setWindowTitle("drag_files");
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    setGeometry(screen.right() - 60, screen.bottom() - 60, 60, 60);
  }

 protected:
  void mousePressEvent(QMouseEvent* /*event*/) override {
    auto* data = new QMimeData;
    data->setUrls(files_);
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    const int status = drag->exec(Qt::CopyAction) == Qt::CopyAction ? 0 : 1;
    // The drop is announced before its target has read the files' names from this program.
    QTimer::singleShot(2000, [status] { QApplication::exit(status); });
  }

 private:
  QList<QUrl> files_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QList<QUrl> files;
  for (const QString& argument : QApplication::arguments().mid(1)) {
    files << QUrl::fromLocalFile(QFileInfo(argument).absoluteFilePath());
  }
  if (files.isEmpty()) {
    std::fprintf(stderr, "usage: drag_files FILE...\n");
    return 2;
  }
  DragSource source(files);
  source.show();
  return QApplication::exec();
}
