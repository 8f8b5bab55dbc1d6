// The program's command line on Qt, as the desktop's launcher passes it: QApplication takes its
// own options out, and the main form computes the class tables left once it shows, as if they
// had been dropped. Its own process: the command line is the process's.

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <string>
#include <vector>

#include "forms/application.h"
#include "forms/command_line.h"
#include "forms/qt/qt_conversions.h"
#include "tests/table/class_table_cases.h"
#include "tests/ui/window_drive.h"
#include "ui/Unit1.h"

namespace {

int failures = 0;

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "FAIL: %s\n", what);
  ++failures;
}

}  // namespace

int main(int /*argc*/, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir folder;
  const ClassTableCase& c = kClassTableCases[1];  // the form's own ratio and target: 3:7, 60
  const QString table = folder.filePath(QStringLiteral("班级 1.csv"));
  const QString saved = folder.filePath(QStringLiteral("班级 1-scores.csv"));
  {
    QFile file(table);
    if (!file.open(QIODevice::WriteOnly)) return 2;
    file.write(c.input.data(), static_cast<qint64>(c.input.size()));
  }

  // A Qt option, the table, and an option of the program's kind, which the window ignores.
  std::string program = argv[0], reverse = "-reverse", name = table.toStdString(), option = "--an-option";
  std::vector<char*> arguments{program.data(), reverse.data(), name.data(), option.data(), nullptr};
  int count = 4;
  QApplication application(count, arguments.data());
  Application->Initialize();
  Check(ParamCount() == 2, "ParamCount() is 2: Qt took -reverse");
  Check(ParamStr(1) == forms::qt::FromQString(table), "ParamStr(1) is the table");
  Check(ParamStr(2) == u"--an-option", "ParamStr(2) is the option");

  Application->CreateForm<TForm1>(&Form1);
  QString proposed;
  QString summary;
  DialogScript script({[&](QWidget* widget) {
                         auto* dialog = qobject_cast<QFileDialog*>(widget);
                         if (dialog == nullptr) return;
                         proposed = dialog->selectedFiles().value(0);
                         static_cast<QDialog*>(dialog)->accept();
                       },
                       [&](QWidget* widget) {
                         auto* box = qobject_cast<QMessageBox*>(widget);
                         if (box == nullptr) return;
                         summary = box->text();
                         box->button(QMessageBox::Ok)->click();
                       }});
  QTimer done;
  QObject::connect(&done, &QTimer::timeout, [&] {
    if (script.Done() && QApplication::activeModalWidget() == nullptr) Form1->Close();
  });
  done.start(50);
  QTimer::singleShot(20000, [] { Form1->Close(); });  // never hang: the checks below then fail
  Application->Run();

  QFile result(saved);
  const QByteArray bytes = result.open(QIODevice::ReadOnly) ? result.readAll() : QByteArray("<missing>");
  Check(proposed == saved, "the save dialog proposes NAME-scores.csv beside the table");
  Check(bytes == QByteArray(c.output.data(), static_cast<qsizetype>(c.output.size())), "the saved bytes are scorecalc's");
  Check(summary.startsWith("2 rows computed, 0 with an error"), "the summary follows");
  std::fprintf(stderr, "%s\n", failures == 0 ? "PASS: command-line table" : "command-line table FAILED");
  return failures == 0 ? 0 : 1;
}
