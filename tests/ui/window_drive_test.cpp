// The dialog script against dialogs of the test's own: which dialog each step is given. A
// dialog nobody answers closes by itself after a while, so a wrong answer fails, not hangs.

#include <QAbstractButton>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <QtTest/QtTest>

#include "tests/ui/window_drive.h"

namespace {

constexpr int kUnansweredMs = 5000;

// Runs `dialog` as the program does, from the event loop and closed after a while if no step
// answered it.
int ExecOrGiveUp(QDialog& dialog) {
  QTimer::singleShot(kUnansweredMs, &dialog, &QDialog::reject);
  return dialog.exec();
}

QString NameOf(QWidget* widget) {
  return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : widget->objectName();
}

class WindowDriveTest : public QObject {
  Q_OBJECT

 private slots:
  // Yes to a question that closes the dialog under it too, as the save dialog's "replace?"
  // does: until the question's loop has returned that dialog is on top again, and the next
  // step is still for the dialog that opens afterwards.
  void stepAfterAQuestionThatClosesItsDialogIsForTheNextDialog() {
    QWidget window;
    window.show();
    QDialog first(&window);
    first.setObjectName("first");
    QDialog next(&window);
    next.setObjectName("next");
    QStringList answered;
    DialogScript script({
        [&answered](QWidget* dialog) {
          answered << NameOf(dialog);
          if (QMessageBox::question(dialog, "first", "Replace?") == QMessageBox::Yes) {
            static_cast<QDialog*>(dialog)->accept();
          }
        },
        // The events that come before the question's loop returns, all in one go.
        [&answered](QWidget* dialog) {
          answered << NameOf(dialog);
          qobject_cast<QMessageBox*>(dialog)->button(QMessageBox::Yes)->click();
          QTest::qWait(100);
        },
        [&answered](QWidget* dialog) {
          answered << NameOf(dialog);
          static_cast<QDialog*>(dialog)->accept();
        },
    });
    int results[2] = {-1, -1};
    QMetaObject::invokeMethod(
        &window, [&] { results[0] = ExecOrGiveUp(first), results[1] = ExecOrGiveUp(next); }, Qt::QueuedConnection);
    QTRY_VERIFY_WITH_TIMEOUT(results[1] != -1, 3 * kUnansweredMs);
    QCOMPARE(answered, (QStringList{"first", "QMessageBox", "next"}));
    QCOMPARE(results[0], int(QDialog::Accepted));
    QCOMPARE(results[1], int(QDialog::Accepted));
  }

  // Two boxes one after the other from the same place: the second may be given the first's
  // address, and is a new dialog all the same.
  void boxAtTheAddressOfOneClosedIsANewDialog() {
    QWidget window;
    window.show();
    int pressed = 0;
    auto ok = [&pressed](QWidget* dialog) {
      ++pressed;
      qobject_cast<QMessageBox*>(dialog)->button(QMessageBox::Ok)->click();
    };
    DialogScript script({ok, ok});
    int results[2] = {-1, -1};
    QMetaObject::invokeMethod(
        &window,
        [&] {
          for (int& result : results) {
            QMessageBox box(QMessageBox::Information, "box", "Done.", QMessageBox::Ok, &window);
            result = ExecOrGiveUp(box);
          }
        },
        Qt::QueuedConnection);
    QTRY_VERIFY_WITH_TIMEOUT(results[1] != -1, 3 * kUnansweredMs);
    QCOMPARE(pressed, 2);
    QCOMPARE(results[0], int(QMessageBox::Ok));
    QCOMPARE(results[1], int(QMessageBox::Ok));
  }
};

}  // namespace

int main(int argc, char** argv) {
  // The harness needs no screen: CI has none.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  WindowDriveTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "window_drive_test.moc"
