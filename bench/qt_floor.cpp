// The toolkit's floor for the start-up benchmark: the least a Qt Widgets program with one window
// and one line edit costs to start.
// Usage: qt_floor [LABEL]   LABEL (UTF-8) adds a label above the edit, to tell apart what a
//                           script's fonts cost from what the program costs.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle("Qt floor");
  auto* layout = new QVBoxLayout(&window);
  if (argc > 1) layout->addWidget(new QLabel(QString::fromUtf8(argv[1]), &window));
  layout->addWidget(new QLineEdit(&window));
  window.show();
  return application.exec();
}
