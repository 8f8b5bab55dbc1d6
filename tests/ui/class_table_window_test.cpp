// A class table dropped on the real TForm1 on Qt (offscreen platform): the drop goes through
// the window as the window system hands it over, and the test answers the dialogs that follow.

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include "forms/application.h"
#include "forms/choice_dialog.h"
#include "forms/qt/choice_dialog.h"
#include "forms/qt/error_box.h"
#include "forms/qt/qt_conversions.h"
#include "forms/qt/widget_of.h"
#include "messages/translate.h"
#include "tests/table/class_table_cases.h"
#include "tests/ui/window_drive.h"
#include "ui/Unit1.h"

namespace {

using forms::qt::ToQString;
using forms::qt::WidgetOf;

DialogScript::Step SaveAs(const QString& path, QString* proposed = nullptr) {
  return [path, proposed](QWidget* widget) {
    auto* dialog = qobject_cast<QFileDialog*>(widget);
    QVERIFY(dialog != nullptr);
    if (proposed != nullptr) *proposed = dialog->selectedFiles().value(0);
    dialog->selectFile(path);
    static_cast<QDialog*>(dialog)->accept();
  };
}

// Picks the file in the open dialog, after checking what it offers.
DialogScript::Step Open(const QString& path, QStringList* filters = nullptr) {
  return [path, filters](QWidget* widget) {
    auto* dialog = qobject_cast<QFileDialog*>(widget);
    QVERIFY(dialog != nullptr);
    QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptOpen);
    QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFiles);
    if (filters != nullptr) *filters = dialog->nameFilters();
    // Typed, as a user does: selectFile leaves the name field alone while it has the focus.
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(name != nullptr);
    name->setText(path);
    static_cast<QDialog*>(dialog)->accept();
  };
}

DialogScript::Step Cancel() {
  return [](QWidget* widget) { qobject_cast<QDialog*>(widget)->reject(); };
}

DialogScript::Step Press(QMessageBox::StandardButton button, QString* text = nullptr) {
  return [button, text](QWidget* widget) {
    auto* box = qobject_cast<QMessageBox*>(widget);
    QVERIFY(box != nullptr);
    if (text != nullptr) *text = box->text();
    box->button(button)->click();
  };
}

DialogScript::Step ErrorBoxOk(QString* text) {
  return [text](QWidget* widget) {
    auto* box = dynamic_cast<forms::qt::ErrorBox*>(widget);
    QVERIFY(box != nullptr);
    *text = ToQString(box->Text());
    box->accept();
  };
}

// A choice dialog answered: the row picked and OK, or Cancel when none.
DialogScript::Step Choose(std::optional<int> row, QStringList* items = nullptr) {
  return [row, items](QWidget* widget) {
    auto* box = dynamic_cast<forms::qt::ChoiceDialog*>(widget);
    QVERIFY(box != nullptr);
    if (items != nullptr) {
      for (int i = 0; i < box->List()->count(); ++i) *items << box->List()->item(i)->text();
    }
    if (!row) {
      box->reject();
      return;
    }
    box->List()->setCurrentRow(*row);
    box->OkButton()->click();
  };
}

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QByteArray Bytes(std::string_view bytes) { return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())); }

void WriteBytes(const QString& path, std::string_view bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

class ClassTableWindowTest : public QObject {
  Q_OBJECT

 private:
  TForm1* form_ = nullptr;
  QWidget* window_ = nullptr;
  QTemporaryDir folder_;

  QString Path(const QString& name) const { return folder_.filePath(name); }

  void Drop(const QStringList& paths, std::optional<QPoint> at = std::nullopt) {
    QVERIFY(DropFiles(window_, paths, at));
  }

  QStringList Fields() const {
    return {ToQString(form_->Edit1->Text()), ToQString(form_->Edit2->Text()), ToQString(form_->Edit3->Text()),
            ToQString(form_->Edit4->Text()), ToQString(form_->ComboBox1->Text())};
  }

  // From the event loop, as the window system delivers keys: the dialog it opens has a loop of
  // its own, which the script's timer needs.
  void PressCtrlO() {
    // A window shortcut needs its window active; offscreen, closing a box does not always hand
    // the activation back, so the user's click on the window stands here.
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_));
    QMetaObject::invokeMethod(
        window_, [this] { QTest::keyClick(window_->windowHandle(), Qt::Key_O, Qt::ControlModifier); },
        Qt::QueuedConnection);
  }

  void WaitFor(const DialogScript& script) { QTRY_VERIFY_WITH_TIMEOUT(script.Done(), 10000); }

 private slots:
  void init() {
    QVERIFY(folder_.isValid());
    form_ = new TForm1(Application);
    window_ = WidgetOf(*form_);
    form_->Show();
    QVERIFY(QTest::qWaitForWindowActive(window_));
  }

  void cleanup() {
    delete form_;
    form_ = nullptr;
    QDir(folder_.path()).removeRecursively();
    QDir().mkpath(folder_.path());
  }

  void droppedTableIsSavedAsScorecalcWritesIt() {
    for (const ClassTableCase& c : kClassTableCases) {
      const QString table = Path(QString(c.name) + ".csv");
      WriteBytes(table, c.input);
      form_->Edit3->SetText(c.target ? Utf8ToUnicode(*c.target) : u"");
      form_->ComboBox1->SetItemIndex(c.ratioIndex);
      const QStringList before = Fields();
      QString proposed;
      QString summary;
      const QString saved = Path(QString(c.name) + "-scores.csv");
      DialogScript script({SaveAs(saved, &proposed), Press(QMessageBox::Ok, &summary)});
      Drop({table});
      WaitFor(script);
      QTRY_COMPARE(Contents(saved), Bytes(c.output));
      QCOMPARE(proposed, saved);
      QVERIFY2(summary.contains(" with an error, saved to '" + saved + "'."), qPrintable(summary));
      // The rows only say they have no target; the summary says where to give one.
      const bool targetMissing = std::string_view(c.output).find("No target:") != std::string_view::npos;
      QCOMPARE(summary.endsWith(" field and open the table again."), targetMissing);
      QCOMPARE(Fields(), before);
    }
  }

  // Wherever the table lands, the form takes it: a field never takes the file's name as text.
  void tableDroppedOnAFieldIsTheForms() {
    const ClassTableCase& c = kClassTableCases[0];
    const QString table = Path("class.csv");
    const QString saved = Path("class-scores.csv");
    WriteBytes(table, c.input);
    form_->Edit3->SetText(c.target ? Utf8ToUnicode(*c.target) : u"");
    form_->ComboBox1->SetItemIndex(c.ratioIndex);
    for (TEdit* field : {form_->Edit1, form_->Edit2, form_->Edit3, form_->Edit4}) {
      QFile::remove(saved);
      const QStringList before = Fields();
      DialogScript script({SaveAs(saved), Press(QMessageBox::Ok)});
      Drop({table}, WidgetOf(*field)->geometry().center());
      WaitFor(script);
      QTRY_COMPARE(Contents(saved), Bytes(c.output));
      QCOMPARE(Fields(), before);
    }
  }

  void existingFileIsReplacedOnlyAfterTheQuestion() {
    const ClassTableCase& c = kClassTableCases[0];
    const QString table = Path("class.csv");
    const QString saved = Path("class-scores.csv");
    WriteBytes(table, c.input);
    WriteBytes(saved, "old");

    // "No" to the question: back in the dialog, which the user then cancels.
    {
      DialogScript script({SaveAs(saved), Press(QMessageBox::No), Cancel()});
      Drop({table});
      WaitFor(script);
    }
    QTest::qWait(100);
    QCOMPARE(Contents(saved), QByteArray("old"));

    DialogScript script({SaveAs(saved), Press(QMessageBox::Yes), Press(QMessageBox::Ok)});
    Drop({table});
    WaitFor(script);
    QTRY_COMPARE(Contents(saved), Bytes(c.output));
    // Nothing else is left in the folder: no temporary file.
    QCOMPARE(QDir(folder_.path()).entryList(QDir::Files).size(), 2);
  }

  // Ctrl+O wherever the focus is: the open dialog's table goes where a dropped one goes.
  void ctrlOOpensATableToCompute() {
    const ClassTableCase& c = kClassTableCases[1];
    const QString table = Path("class.csv");
    const QString saved = Path("class-scores.csv");
    WriteBytes(table, c.input);
    form_->Edit3->SetText(c.target ? Utf8ToUnicode(*c.target) : u"");
    form_->ComboBox1->SetItemIndex(c.ratioIndex);
    QCOMPARE(window_->accessibleDescription(),
             QStringLiteral("Ctrl+O opens a class table to compute; tables can also be dropped on the window."));
    for (TEdit* field : {form_->Edit1, form_->Edit3}) {
      QFile::remove(saved);
      WidgetOf(*field)->setFocus();
      QStringList filters;
      QString proposed;
      DialogScript script({Open(table, &filters), SaveAs(saved, &proposed), Press(QMessageBox::Ok)});
      PressCtrlO();
      WaitFor(script);
      QTRY_COMPARE(Contents(saved), Bytes(c.output));
      QCOMPARE(filters, (QStringList{"Class tables (*.csv *.txt *.tsv *.xlsx *.xls)", "All files (*)"}));
      QCOMPARE(proposed, saved);
    }
    // Cancelled: nothing more is asked.
    DialogScript script({Cancel()});
    PressCtrlO();
    WaitFor(script);
    QTest::qWait(100);
    QCOMPARE(script.Answered(), 1);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
  }

  // What scorecalc --table writes for `table` with these options.
  QByteArray Scorecalc(const QString& table, const QStringList& options) {
    const QString output = Path("scorecalc-output");
    QProcess scorecalc;
    scorecalc.start(QStringLiteral(SCORECALC_PATH), QStringList{"--table", table, "--output", output} + options);
    if (!scorecalc.waitForFinished(30000)) return "<scorecalc did not finish>";
    const QByteArray bytes = Contents(output);
    QFile::remove(output);
    return bytes;
  }

  // A spreadsheet's GB18030 table with a title row, picked with Ctrl+O: the same bytes as
  // scorecalc --table writes, in the table's encoding.
  void ctrlOOpensAGbkTableAsScorecalcWritesIt() {
    const QString table = Path(QStringLiteral("三年级二班.csv"));
    QVERIFY(QFile::copy(QStringLiteral(FIXTURES_DIR "/class-gbk.csv"), table));
    const QString saved = Path(QStringLiteral("三年级二班-scores.csv"));
    form_->Edit3->SetText(u"");
    form_->ComboBox1->SetItemIndex(1);
    QString proposed;
    DialogScript script({Open(table), SaveAs(saved, &proposed), Press(QMessageBox::Ok)});
    PressCtrlO();
    WaitFor(script);
    QCOMPARE(proposed, saved);
    const QByteArray expected = Scorecalc(table, {"--ratio=3:7"});
    QVERIFY2(expected.contains(",85,50,60,83,59.90,\r\n"), expected.constData());  // GB18030: the digits are ASCII
    QTRY_COMPARE(Contents(saved), expected);
  }

  // Workbooks, dropped or picked with Ctrl+O: saved as NAME-scores.xlsx (an Excel 97-2003 one
  // as NAME-scores (xls).xlsx), the same bytes as scorecalc --table writes with the form's ratio and target.
  void workbookIsSavedAsScorecalcWritesIt() {
    struct Case {
      const char* fixture;
      bool dropped;
      const char* summary;
    };
    const Case cases[] = {
        {"class-workbook.xlsx", true, "8 rows computed, 2 with an error"},
        {"registrar-text.xlsx", false, "8 rows computed, 2 with an error"},
        {"class-excel97.xls", true, "6 rows computed, 2 with an error"},
    };
    for (const Case c : cases) {
      const QString table = Path(QStringLiteral("三年级二班-") + c.fixture);
      QVERIFY(QFile::copy(QStringLiteral(FIXTURES_DIR "/") + c.fixture, table));
      const bool xls = table.endsWith(".xls");
      const QString saved = table.left(table.lastIndexOf('.')) + (xls ? "-scores (xls).xlsx" : "-scores.xlsx");
      form_->Edit3->SetText(u"60");
      form_->ComboBox1->SetItemIndex(1);
      QString proposed;
      QString summary;
      std::deque<DialogScript::Step> steps{SaveAs(saved, &proposed), Press(QMessageBox::Ok, &summary)};
      if (!c.dropped) steps.push_front(Open(table));
      DialogScript script(std::move(steps));
      if (c.dropped) {
        Drop({table});
      } else {
        PressCtrlO();
      }
      WaitFor(script);
      QCOMPARE(proposed, saved);
      QVERIFY2(summary.startsWith(c.summary), qPrintable(summary));
      const QByteArray expected = Scorecalc(table, {"--ratio=3:7", "--target=60"});
      QVERIFY(expected.startsWith("PK\x03\x04"));
      QTRY_COMPARE(Contents(saved), expected);
    }
  }

  // A table without a known exam column: the column picked is the exam's, as scorecalc's
  // --exam-column; cancelled, nothing is written and nothing else is asked.
  void examColumnIsPickedOrTheTableLeft() {
    const QString table = Path("names.csv");
    const QString saved = Path("names-scores.csv");
    WriteBytes(table, "name,score,note\nBob,50,x\nAmy,abc,y\n");
    form_->Edit3->SetText(u"60");
    form_->ComboBox1->SetItemIndex(1);
    {
      // No column qualified, so none is offered as picked: Enter alone picks nothing.
      DialogScript script({[](QWidget* widget) {
                             auto* box = dynamic_cast<forms::qt::ChoiceDialog*>(widget);
                             QVERIFY(box != nullptr);
                             QVERIFY(box->List()->selectedItems().isEmpty());
                             QVERIFY(!box->OkButton()->isEnabled());
                             QTest::keyClick(box->List(), Qt::Key_Return);
                             QVERIFY(box->isVisible());
                             QTest::keyClick(box->List(), Qt::Key_Down);
                             QVERIFY(box->OkButton()->isEnabled());
                             box->reject();
                           }});
      Drop({table});
      WaitFor(script);
      QTest::qWait(50);
      QVERIFY(!QFile::exists(saved));
    }
    {
      QStringList items;
      DialogScript script({Choose(1, &items), SaveAs(saved), Press(QMessageBox::Ok)});
      Drop({table});
      WaitFor(script);
      QCOMPARE(items, (QStringList{"name", "score", "note"}));
      const QByteArray expected = Scorecalc(table, {"--ratio=3:7", "--target=60", "--exam-column=score"});
      QVERIFY(expected.contains("Bob,50,x,83,59.90,"));
      QTRY_COMPARE(Contents(saved), expected);
    }
    QFile::remove(saved);
    DialogScript script({Choose(std::nullopt)});
    Drop({table});
    WaitFor(script);
    QTest::qWait(100);
    QCOMPARE(script.Answered(), 1);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(!QFile::exists(saved));
  }

  // The choice dialog answers from the keyboard: Enter takes the row picked (the first to begin
  // with), Esc cancels; the prompt names the list.
  void choiceBoxIsAnsweredFromTheKeyboard() {
    struct Case {
      QList<Qt::Key> keys;
      std::optional<int> picked;
    };
    const Case cases[] = {{{Qt::Key_Return}, 0}, {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Enter}, 2},
                          {{Qt::Key_Down, Qt::Key_Escape}, std::nullopt}};
    for (const Case& c : cases) {
      std::vector<std::optional<int>> answers;
      DialogScript script({[&c](QWidget* widget) {
        auto* box = dynamic_cast<forms::qt::ChoiceDialog*>(widget);
        QVERIFY(box != nullptr);
        QCOMPARE(box->windowTitle(), ToQString(Application->Title()));
        QCOMPARE(box->List()->count(), 3);
        QCOMPARE(box->List()->item(1)->text(), QStringLiteral("成绩 <b>"));
        QCOMPARE(box->List()->currentRow(), 0);
        QCOMPARE(box->List()->accessibleName(), QStringLiteral("Which column holds the exam score?"));
        const auto* prompt = box->findChild<QLabel*>();
        QVERIFY(prompt != nullptr);
        QCOMPARE(prompt->buddy(), box->List());
        QVERIFY(box->List()->hasFocus());
        for (Qt::Key key : c.keys) QTest::keyClick(box->List(), key);
      }});
      ShowChoiceDialog(u"Which column holds the exam score?", {u"name", u"成绩 <b>", u"note"},
                    [&answers](std::optional<int> index) { answers.push_back(index); });
      // On the desktop the answer is there once the box has closed.
      QCOMPARE(answers, std::vector<std::optional<int>>{c.picked});
      QVERIFY(script.Done());
    }
  }

  void unusableTableGivesTheErrorBoxAndWritesNothing() {
    for (const UnusableTableCase& c : kUnusableTableCases) {
      if (std::string_view(c.name) == "NoExamColumn") continue;  // the window asks (examColumnIsPicked...)
      const QString table = Path(QString(c.name) + ".csv");
      WriteBytes(table, c.input);
      const QStringList before = Fields();
      QString text;
      DialogScript script({ErrorBoxOk(&text)});
      Drop({table});
      WaitFor(script);
      QVERIFY2(text.startsWith("'" + table + "': " + c.reason), qPrintable(text));
      QTest::qWait(50);
      QCOMPARE(script.Answered(), 1);  // no save dialog followed
      QCOMPARE(QDir(folder_.path()).entryList(QDir::Files), QStringList{QString(c.name) + ".csv"});
      QCOMPARE(Fields(), before);
      QFile::remove(table);
    }
  }

  // The words the program adds are in the user's language (the desktop's: LANGUAGE, LANG, ...);
  // ctest runs these once in English and once in Chinese. The table's own results and the
  // original form's messages are the same in both.
  void addedWordsAreInTheUserLanguage() {
    const QString language = qEnvironmentVariable("SCORE_TEST_LANGUAGE", QStringLiteral("en"));
    const bool chinese = language == QStringLiteral("zh_CN");
    QCOMPARE(QString::fromUtf8(UserLanguage().data(), static_cast<qsizetype>(UserLanguage().size())), language);
    QCOMPARE(window_->accessibleDescription(),
             chinese ? QStringLiteral("按 Ctrl+O 打开要计算的班级成绩表；也可以把成绩表拖放到窗口上。")
                     : QStringLiteral("Ctrl+O opens a class table to compute; tables can also be dropped on the window."));

    const ClassTableCase& c = kClassTableCases[0];
    const QString table = Path("class.csv");
    const QString saved = Path("class-scores.csv");
    WriteBytes(table, c.input);
    form_->Edit3->SetText(c.target ? Utf8ToUnicode(*c.target) : u"");
    form_->ComboBox1->SetItemIndex(c.ratioIndex);
    QString summary;
    DialogScript script({SaveAs(saved), Press(QMessageBox::Ok, &summary)});
    Drop({table});
    WaitFor(script);
    QTRY_COMPARE(Contents(saved), Bytes(c.output));
    QCOMPARE(summary, chinese ? "已计算 2 行，其中 1 行有错误，已保存到 '" + saved + "'。"
                              : "2 rows computed, 1 with an error, saved to '" + saved + "'.");

    const QString unusable = Path("scores.csv");
    WriteBytes(unusable, "\"a,b\n");
    QString error;
    DialogScript errorScript({ErrorBoxOk(&error)});
    Drop({unusable});
    WaitFor(errorScript);
    // The error box's closing period is the original's rule, for every message.
    QCOMPARE(error, chinese ? "'" + unusable + "': 输入不是有效的 CSV：第 1 行：带引号的字段没有结束引号."
                            : "'" + unusable + "': the input is not valid CSV: line 1: quoted field is never closed.");
  }

  void originalErrorBoxIsTheSameInEveryLanguage() {
    struct Case {
      const char16_t* exam;
      const char16_t* target;
      QString text;
    };
    const Case cases[] = {
        {u"abc", u"60", QStringLiteral("'abc' is not a valid floating point value.")},
        {u"60", u"1e400", QStringLiteral("Floating point overflow.")},
    };
    for (const Case& c : cases) {
      form_->Edit1->SetText(c.exam);
      form_->Edit3->SetText(c.target);
      QString text;
      QString caption;
      DialogScript script({[&text, &caption](QWidget* widget) {
        auto* box = dynamic_cast<forms::qt::ErrorBox*>(widget);
        QVERIFY(box != nullptr);
        text = ToQString(box->Text());
        caption = ToQString(box->Caption());
        box->accept();
      }});
      QMetaObject::invokeMethod(window_, [this] { QTest::mouseClick(WidgetOf(*form_->Button1), Qt::LeftButton); },
                                Qt::QueuedConnection);
      WaitFor(script);
      QCOMPARE(text, c.text);
      QCOMPARE(caption, ToQString(Application->Title()));
    }
  }

  // Qt's own words follow, from Debian's Qt translations where they are installed.
  void qtOwnWordsFollowTheUserLanguage() {
    if (qEnvironmentVariable("SCORE_TEST_LANGUAGE") != QStringLiteral("zh_CN")) QSKIP("for the Chinese run");
    const QString translations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFile::exists(translations + QStringLiteral("/qtbase_zh_CN.qm"))) {
      QSKIP("qt6-translations-l10n is not installed (scripts/install-deps gui)");
    }
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
  }
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  Application->Initialize();
  ClassTableWindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "class_table_window_test.moc"
