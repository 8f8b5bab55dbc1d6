// The real TForm1 on the real Qt backend (offscreen platform, or wayland under on_weston.sh),
// driven with key and mouse events.

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QWheelEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QPushButton>
#include <QRawFont>
#include <QTimer>
#include <QtTest/QtTest>
#include <stdexcept>

#include "calc/calculate.h"
#include "calc/decimal_separator.h"
#include "forms/application.h"
#include "forms/error_box_display.h"
#include "forms/qt/error_box.h"
#include "forms/qt/qt_conversions.h"
#include "forms/qt/text_segments.h"
#include "forms/qt/widget_of.h"
#include "ui/Unit1.h"

namespace {

using namespace Qt::StringLiterals;
using forms::qt::ErrorBox;
using forms::qt::ToQString;
using forms::qt::WidgetOf;

const QString kCaption = QStringLiteral("Duzevu成绩统计_辅助工具");

QLineEdit* LineEdit(const TEdit* edit) { return qobject_cast<QLineEdit*>(WidgetOf(*edit)); }

// On Wayland (on_weston.sh) the compositor alone knows where windows are and which has the
// keyboard; the nested test compositor hands the keyboard focus around on its own.
bool OnWayland() { return QGuiApplication::platformName().startsWith(u"wayland"); }

// What the error box ShowException opened said, read while it is open; then OK is clicked.
struct ObservedBox {
  bool seen = false;
  QString text;
  QString title;
  bool hasIcon = false;
  int buttonCount = 0;
  Qt::WindowModality modality = Qt::NonModal;
  QWidget* parent = nullptr;
  QRect frame;            // the box on the screen
  QRect available;        // the screen's available area
  bool scrolls = false;   // the text needs the scroll bar
  bool pageDownScrolls = false;
  int lines = 0;          // lines of the laid-out text
  int spare = 0;          // the text area's height beyond the laid-out text
  QString copied;         // the clipboard after Ctrl+C
};

class BoxObserver {
 public:
  explicit BoxObserver(ObservedBox& box) {
    QObject::connect(&timer_, &QTimer::timeout, [&box, this] {
      auto* open = dynamic_cast<ErrorBox*>(QApplication::activeModalWidget());
      if (open == nullptr || box.seen || !open->isVisible()) return;
      box.seen = true;
      box.text = ToQString(open->Text());
      box.title = open->windowTitle();
      box.hasIcon = !open->Icon()->pixmap().isNull();
      box.buttonCount = static_cast<int>(open->findChildren<QAbstractButton*>().size());
      box.modality = open->windowModality();
      box.parent = open->parentWidget();
      box.frame = open->frameGeometry();
      box.available = open->screen()->availableGeometry();
      QTextEdit* view = open->TextView();
      box.scrolls = view->verticalScrollBar()->maximum() > 0;
      box.spare = view->viewport()->height() - qCeil(view->document()->size().height());
      for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
        box.lines += block.layout()->lineCount();
      }
      QTest::keyClick(open->focusWidget(), Qt::Key_PageDown);  // the OK button, the box's focus
      box.pageDownScrolls = view->verticalScrollBar()->value() > 0;
      QGuiApplication::clipboard()->clear();
      QTest::keyClick(open, Qt::Key_C, Qt::ControlModifier);
      box.copied = QGuiApplication::clipboard()->text();
      timer_.stop();
      QTest::mouseClick(open->OkButton(), Qt::LeftButton);
    });
    timer_.start(10);
  }

 private:
  QTimer timer_;
};

// An event handler outside any control that fails, as program code reached from Qt's loop may.
class FailingReceiver final : public QObject {
 public:
  explicit FailingReceiver(bool ours) : ours_(ours) {}
  bool event(QEvent* event) override {
    if (event->type() != QEvent::User) return QObject::event(event);
    if (ours_) throw Exception(u"Handler failed");
    throw std::runtime_error("not an Exception");
  }

 private:
  bool ours_;
};

class WindowTest : public QObject {
  Q_OBJECT

 private:
  TForm1* form_ = nullptr;
  QWidget* window_ = nullptr;

  QLineEdit* Edit(int number) const {
    const TEdit* edits[] = {form_->Edit1, form_->Edit2, form_->Edit3, form_->Edit4};
    return LineEdit(edits[number - 1]);
  }
  QPushButton* Button() const { return qobject_cast<QPushButton*>(WidgetOf(*form_->Button1)); }
  QComboBox* Combo() const { return qobject_cast<QComboBox*>(WidgetOf(*form_->ComboBox1)); }

  // Replaces a field's text the way a user does: click, select all, type.
  static void Type(QLineEdit* edit, const QString& text) {
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
  }

  void PickRatio(int index) {
    Combo()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Combo(), Qt::Key_Home);
    for (int i = 0; i < index; ++i) QTest::keyClick(Combo(), Qt::Key_Down);
  }

  void ClickCalculate() { QTest::mouseClick(Button(), Qt::LeftButton); }

 private slots:
  void init() {
    form_ = new TForm1(Application);
    window_ = WidgetOf(*form_);
    form_->Show();
    QVERIFY(QTest::qWaitForWindowActive(window_));
    // Where the compositor activates windows (Wayland), Qt waits only for the window to show.
    QTRY_VERIFY(window_->isActiveWindow());
  }

  void cleanup() {
    delete form_;
    form_ = nullptr;
  }

  void startsWithTheDesignedState() {
    QCOMPARE(window_->windowTitle(), kCaption);
    QCOMPARE(window_->windowHandle()->title(), kCaption);
    QCOMPARE(window_->size(), QSize(362, 185));
    QCOMPARE(window_->focusWidget(), Edit(2));
    if (!OnWayland()) {
      QCOMPARE(QApplication::focusWidget(), Edit(2));
      QCOMPARE(Edit(2)->selectedText(), QStringLiteral("0"));
    }
    QCOMPARE(Edit(1)->text(), QStringLiteral("60"));
    QCOMPARE(Edit(3)->text(), QStringLiteral("60"));
    QCOMPARE(Edit(4)->text(), QStringLiteral("100"));
    QCOMPARE(Combo()->currentText(), QStringLiteral("3:7"));
    QCOMPARE(Combo()->count(), 3);
    QVERIFY(!Combo()->isEditable());
    for (int i = 1; i <= 4; ++i) {
      QCOMPARE(Edit(i)->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
      QVERIFY(!Edit(i)->isReadOnly());
    }
    QCOMPARE(Edit(1)->maxLength(), 4);
  }

  void placesTheControlsAsDesigned() {
    QCOMPARE(Edit(1)->geometry(), QRect(40, 56, 73, 27));
    QCOMPARE(Button()->geometry(), QRect(145, 96, 75, 25));
    // The others' heights follow the font's line: the same for all auto-sized fields.
    const int fieldHeight = Edit(2)->height();
    QCOMPARE(Edit(2)->geometry(), QRect(144, 56, 73, fieldHeight));
    QCOMPARE(Combo()->geometry(), QRect(236, 56, 69, fieldHeight));
    QCOMPARE(Edit(3)->geometry(), QRect(40, 131, 73, fieldHeight));
    QCOMPARE(Edit(4)->geometry(), QRect(236, 131, 69, fieldHeight));
    QCOMPARE(fieldHeight, QFontMetrics(Edit(2)->font()).height() + 8);

    const std::pair<TLabel*, QPoint> labels[] = {{form_->Label1, {40, 16}}, {form_->Label2, {144, 16}},
                                                 {form_->Label3, {240, 16}}, {form_->Label4, {56, 96}},
                                                 {form_->Label5, {182, 135}}};
    for (const auto& [label, origin] : labels) {
      auto* widget = qobject_cast<QLabel*>(WidgetOf(*label));
      const QFontMetrics metrics(widget->font());
      QCOMPARE(widget->geometry(), QRect(origin, QSize(metrics.horizontalAdvance(widget->text()), metrics.height())));
    }
  }

  void rendersTheCaptionsInAChineseFont() {
    const QString captions = QStringLiteral("卷面成绩平时成绩比例目标总分计算");
    for (QWidget* widget : {WidgetOf(*form_->Label1), WidgetOf(*form_->Button1)}) {
      QCOMPARE(widget->font().pixelSize(), 19);
      const QRawFont raw = QRawFont::fromFont(widget->font());
      for (const QChar c : captions) QVERIFY2(raw.supportsCharacter(c), qPrintable(raw.familyName() + " lacks " + c));
    }
  }

  // Without SimSun on the system the built-in Song face stands in for it, with SimSun's line
  // height: the auto-height fields are 27 pixels high, as designed.
  void standsInTheBuiltInSongFaceForAMissingSimSun() {
    if (QFontDatabase::hasFamily(QStringLiteral("SimSun")) || QFontDatabase::hasFamily(QStringLiteral("宋体"))) {
      QSKIP("this system has SimSun itself");
    }
    const QFont font = Edit(2)->font();
    QCOMPARE(QFontInfo(font).family(), QStringLiteral("ScoreHelper Song"));
    QCOMPARE(QFontMetrics(font).height(), 19);
    for (QWidget* field : QList<QWidget*>{Edit(2), Combo(), Edit(3), Edit(4)}) QCOMPARE(field->height(), 27);
    QCOMPARE(WidgetOf(*form_->Label1)->size(), QSize(76, 19));
    QCOMPARE(WidgetOf(*form_->Label3)->size(), QSize(38, 19));

    // A character the face lacks comes from the system's fonts, not as an empty box.
    QTextLayout layout(QStringLiteral("鑫"), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    QCOMPARE(runs.size(), 1);
    QVERIFY(runs.front().rawFont().familyName() != QStringLiteral("ScoreHelper Song"));
    QVERIFY(runs.front().glyphIndexes().front() != 0);
  }

  void calculatesAtOnce() {
    ClickCalculate();
    QCOMPARE(Edit(2)->text(), QStringLiteral("60"));
    QCOMPARE(Edit(4)->text(), QStringLiteral("60.00"));
  }

  void calculatesWhatWasEntered_data() {
    QTest::addColumn<QString>("exam");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("ratio");
    QTest::addColumn<QString>("coursework");
    QTest::addColumn<QString>("total");
    QTest::newRow("2:8, exam 0") << "0" << "60" << 0 << "300" << "60.00";
    QTest::newRow("3:7, exam 50") << "50" << "60" << 1 << "83" << "59.90";
    QTest::newRow("4:6, target 61") << "60" << "61" << 2 << "62" << "60.80";
    QTest::newRow("negative zero") << "100" << "69.9" << 1 << "-0" << "70.00";
  }

  void calculatesWhatWasEntered() {
    QFETCH(QString, exam);
    QFETCH(QString, target);
    QFETCH(int, ratio);
    Type(Edit(1), exam);
    Type(Edit(3), target);
    PickRatio(ratio);
    QCOMPARE(Combo()->currentIndex(), ratio);
    ClickCalculate();
    QTEST(Edit(2)->text(), "coursework");
    QTEST(Edit(4)->text(), "total");
  }

  void examFieldTakesFourCharacters_data() {
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("expected");
    QTest::newRow("typed") << QString() << "" << "1234";
    QTest::newRow("pasted into the empty field") << "98765" << "" << "9876";
    QTest::newRow("pasted after text") << "12345" << "60" << "6012";
  }

  void examFieldTakesFourCharacters() {
    QFETCH(QString, clipboard);
    QFETCH(QString, start);
    Type(Edit(1), start);
    if (clipboard.isEmpty()) {
      QTest::keyClicks(Edit(1), QStringLiteral("12345"));
    } else {
      QGuiApplication::clipboard()->setText(clipboard);
      QTest::keyClick(Edit(1), Qt::Key_End);
      QTest::keyClick(Edit(1), Qt::Key_V, Qt::ControlModifier);
    }
    QTEST(Edit(1)->text(), "expected");
  }

  void onlyTheExamFieldFollowsTheWindowSize() {
    QList<QRect> others;
    const QList<QWidget*> fixed = {Edit(2), Edit(3), Edit(4), Button(), Combo(),
                                   WidgetOf(*form_->Label1), WidgetOf(*form_->Label5)};
    for (QWidget* widget : fixed) others.append(widget->geometry());
    window_->resize(462, 235);
    QTRY_COMPARE(Edit(1)->geometry(), QRect(40, 56, 173, 77));
    for (int i = 0; i < fixed.size(); ++i) QCOMPARE(fixed[i]->geometry(), others[i]);
    window_->resize(362, 185);
    QTRY_COMPARE(Edit(1)->geometry(), QRect(40, 56, 73, 27));
  }

  void errorsOpenTheErrorBox_data() {
    QTest::addColumn<QString>("exam");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty exam") << "" << "60" << "'' is not a valid floating point value.";
    QTest::newRow("letters") << "abc" << "60" << "'abc' is not a valid floating point value.";
    QTest::newRow("overflow") << "60" << "1e400" << "Floating point overflow.";
  }

  void errorsOpenTheErrorBox() {
    QFETCH(QString, exam);
    QFETCH(QString, target);
    Type(Edit(1), exam);
    Type(Edit(3), target);

    ObservedBox box;
    {
      BoxObserver observer(box);
      ClickCalculate();
      QTRY_VERIFY(box.seen);
    }
    QTEST(box.text, "message");
    QCOMPARE(box.title, ToQString(Application->Title()));
    QVERIFY(!box.title.isEmpty());
    QVERIFY(box.hasIcon);
    QCOMPARE(box.buttonCount, 1);
    QCOMPARE(box.lines, 1);
    QCOMPARE(box.spare, 0);
    QCOMPARE(box.copied, ToQString(forms::ErrorBoxClipboardText(Application->Title(), box.text.toStdU16String())));
    QCOMPARE(box.modality, Qt::ApplicationModal);
    if (!OnWayland()) QCOMPARE(box.parent, window_);  // the active window owns it

    QCOMPARE(Edit(2)->text(), QStringLiteral("0"));
    QCOMPARE(Edit(4)->text(), QStringLiteral("100"));
    // Usable afterwards: the focus is back on the button and the next calculation works.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Button()));
    Type(Edit(1), QStringLiteral("60"));
    Type(Edit(3), QStringLiteral("60"));
    ClickCalculate();
    QCOMPARE(Edit(2)->text(), QStringLiteral("60"));
  }

  void longMessagesShowWholeInsideTheScreen_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("201 characters, a bad one in the middle")
        << QString(100, u'7') + u'x' + QString(100, u'7') << false;
    QTest::newRow("the field full") << QString(32766, u'7') + u'x' << true;
  }

  void longMessagesShowWholeInsideTheScreen() {
    QFETCH(QString, target);
    Edit(3)->setText(target);  // as a paste leaves it
    ObservedBox box;
    {
      BoxObserver observer(box);
      ClickCalculate();
      QTRY_VERIFY(box.seen);
    }
    QCOMPARE(box.text, "'" + target + "' is not a valid floating point value.");
    const bool inside = OnWayland() ? box.frame.width() <= box.available.width() &&
                                          box.frame.height() <= box.available.height()
                                    : box.available.contains(box.frame);
    QVERIFY2(inside, qPrintable(QStringLiteral("box %1,%2 %3x%4")
                                                              .arg(box.frame.x()).arg(box.frame.y())
                                                              .arg(box.frame.width()).arg(box.frame.height())));
    QVERIFY(box.lines > 1);  // the one long word is broken where the line ends
    QTEST(box.scrolls, "scrolls");
    QCOMPARE(box.pageDownScrolls, box.scrolls);
    if (!box.scrolls) QCOMPARE(box.spare, 0);  // as tall as its text, no taller
    QVERIFY(box.copied.contains(box.text));
  }

  void tabVisitsTheFieldsInOrderAndSelectsOnlyTheCourseworkField() {
    if (OnWayland()) QSKIP("the test compositor takes the keyboard focus from the window");
    const QList<QWidget*> expected = {Edit(1), Button(), Combo(), Edit(3), Edit(4), Edit(2)};
    for (QWidget* next : expected) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), next);
      if (auto* edit = qobject_cast<QLineEdit*>(next)) {
        QCOMPARE(edit->selectedText(), edit == Edit(2) ? edit->text() : QString());
      }
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), Edit(4));
    QCOMPARE(Edit(4)->selectedText(), QString());
  }

  void clickingIntoTheCourseworkFieldSelectsNothing() {
    QTest::mouseClick(Edit(1), Qt::LeftButton);
    QTest::mouseClick(Edit(2), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), Edit(2));
    QCOMPARE(Edit(2)->selectedText(), QString());
  }

  void enterAndEscapeInAFieldDoNotCalculate() {
    Type(Edit(1), QStringLiteral("50"));  // a calculation would now write 83
    for (QWidget* field : QList<QWidget*>{Edit(1), Edit(2), Edit(3), Edit(4), Combo()}) {
      field->setFocus(Qt::TabFocusReason);
      for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) QTest::keyClick(field, Qt::Key(key));
    }
    QCOMPARE(Edit(2)->text(), QStringLiteral("0"));
    QCOMPARE(Edit(4)->text(), QStringLiteral("100"));
    QVERIFY(window_->isVisible());
  }

  // Run in the C locale and, as its own ctest, in a German one: the separator is the user's.
  void followsTheUserDecimalSeparator() {
    const QString separator = QLocale::system().decimalPoint();
    const QString foreign = separator == QStringLiteral(",") ? QStringLiteral(".") : QStringLiteral(",");
    QCOMPARE(QString(QChar(DecimalSeparator())), separator);

    Type(Edit(1), "50" + separator + "5");
    ClickCalculate();
    TextResultFields expected;
    Calculate(1, u"50" + separator.toStdU16String() + u"5", u"60", expected);
    QCOMPARE(Edit(2)->text(), ToQString(expected.coursework));
    QCOMPARE(Edit(4)->text(), ToQString(expected.total));

    Type(Edit(1), "50" + foreign + "5");
    ObservedBox box;
    {
      BoxObserver observer(box);
      ClickCalculate();
      QTRY_VERIFY(box.seen);
    }
    QCOMPARE(box.text, "'50" + foreign + "5' is not a valid floating point value.");
  }

  void exceptionsFromQtEventsReachTheErrorBox_data() {
    QTest::addColumn<bool>("ours");
    QTest::addColumn<QString>("message");
    QTest::newRow("Exception") << true << "Handler failed.";
    QTest::newRow("anything else") << false << "";
  }

  void exceptionsFromQtEventsReachTheErrorBox() {
    QFETCH(bool, ours);
    FailingReceiver receiver(ours);
    ObservedBox box;
    {
      BoxObserver observer(box);
      QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
      QTRY_VERIFY(box.seen);
    }
    QTEST(box.text, "message");
    QVERIFY(window_->isVisible());
  }

  void ratioListOpensBelowTheField() {
    Combo()->setFocus(Qt::TabFocusReason);
    Combo()->showPopup();
    QWidget* list = Combo()->view()->window();
    QTRY_VERIFY(list->isVisible());
    // Qt lays the list's top edge on the field's last row, its bottom border.
    const QPoint fieldBottomLeft = Combo()->mapToGlobal(QPoint(0, Combo()->height() - 1));
    QVERIFY2(list->geometry().top() >= fieldBottomLeft.y(),
             qPrintable(QStringLiteral("list at %1, field ends at %2").arg(list->geometry().top()).arg(fieldBottomLeft.y())));
    // The caption above the box stays in sight.
    QVERIFY(!list->geometry().intersects(QRect(WidgetOf(*form_->Label3)->mapToGlobal(QPoint(0, 0)),
                                               WidgetOf(*form_->Label3)->size())));
    Combo()->hidePopup();
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(Combo()->currentIndex(), 1);
  }

  void wheelChangesTheRatioOnlyWhileTheBoxHasTheFocus() {
    const auto wheelDown = [this] {
      const QPoint centre = Combo()->rect().center();
      QWheelEvent event(centre, Combo()->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
      QApplication::sendEvent(Combo(), &event);
    };
    Edit(1)->setFocus(Qt::MouseFocusReason);
    wheelDown();
    QCOMPARE(form_->ComboBox1->ItemIndex(), 1);
    QCOMPARE(QApplication::focusWidget(), Edit(1));  // nor does the wheel take the focus

    Combo()->setFocus(Qt::TabFocusReason);
    wheelDown();
    QCOMPARE(form_->ComboBox1->ItemIndex(), 2);
  }

  // A screen reader says "卷面成绩, edit, 60" and "比例, combo box, 3:7": each field is
  // labelled by its caption, which is its name; the value is the field's text.
  void fieldsCarryTheirCaptionsAsAccessibleNames() {
    const std::tuple<QWidget*, QString, QAccessible::Role, QString> fields[] = {
        {Edit(1), QStringLiteral("卷面成绩"), QAccessible::EditableText, QStringLiteral("60")},
        {Edit(2), QStringLiteral("平时成绩"), QAccessible::EditableText, QStringLiteral("0")},
        {Combo(), QStringLiteral("比例"), QAccessible::ComboBox, QStringLiteral("3:7")},
        {Edit(3), QStringLiteral("目标"), QAccessible::EditableText, QStringLiteral("60")},
        {Edit(4), QStringLiteral("总分"), QAccessible::EditableText, QStringLiteral("100")},
    };
    for (const auto& [widget, name, role, value] : fields) {
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
      QVERIFY(accessible != nullptr);
      const auto labels = accessible->relations(QAccessible::Label);
      QCOMPARE(labels.size(), 1);
      QCOMPARE(labels.front().first->text(QAccessible::Name), name);
      QCOMPARE(accessible->text(QAccessible::Name), name);
      QCOMPARE(accessible->role(), role);
      QCOMPARE(accessible->text(QAccessible::Value), value);
      QAccessibleTextInterface* text = accessible->textInterface();
      QVERIFY(text != nullptr);
      QCOMPARE(text->text(0, text->characterCount()), value);
      // One attribute run over the whole text: a reader speaks the line run by run.
      int start = -1;
      int end = -1;
      text->attributes(value.size() - 1, &start, &end);
      QCOMPARE(std::pair(start, end), std::pair(0, static_cast<int>(value.size())));
    }
    // Following the caption when it changes.
    form_->Label1->SetCaption(u"Exam");
    QCOMPARE(QAccessible::queryAccessibleInterface(Edit(1))->text(QAccessible::Name), QStringLiteral("Exam"));
  }

  // Qt 6.4's own line edit interface never returns from the word at the end of the text.
  void textQueriesAnswerAtEveryOffsetAndBoundary() {
    using forms::qt::SegmentAfter;
    using forms::qt::SegmentAt;
    using forms::qt::SegmentBefore;
    using forms::qt::TextSegment;
    struct Case {
      QString text;
      int offset;
      QAccessible::TextBoundaryType boundary;
      TextSegment before, at, after;
    };
    const Case cases[] = {
        {u"60"_s, 2, QAccessible::WordBoundary, {0, 0}, {0, 2}, {2, 2}},
        {u"60"_s, 2, QAccessible::CharBoundary, {1, 2}, {2, 2}, {2, 2}},
        {u"60"_s, 0, QAccessible::CharBoundary, {0, 0}, {0, 1}, {1, 2}},
        {u"59.90"_s, 5, QAccessible::SentenceBoundary, {0, 0}, {0, 5}, {5, 5}},
        {u"59.90"_s, 3, QAccessible::LineBoundary, {0, 0}, {0, 5}, {5, 5}},
        {u"ab cd"_s, 5, QAccessible::WordBoundary, {2, 3}, {3, 5}, {5, 5}},
        {u"ab cd"_s, 2, QAccessible::WordBoundary, {0, 2}, {2, 3}, {3, 5}},
        {u"ab\ncd"_s, 1, QAccessible::LineBoundary, {0, 0}, {0, 3}, {3, 5}},
        {u"ab\ncd"_s, 5, QAccessible::ParagraphBoundary, {0, 3}, {3, 5}, {5, 5}},
        {u"ab"_s, 9, QAccessible::NoBoundary, {0, 0}, {0, 2}, {2, 2}},
        {u"ab"_s, -4, QAccessible::WordBoundary, {0, 0}, {0, 2}, {2, 2}},
        {u""_s, 0, QAccessible::WordBoundary, {0, 0}, {0, 0}, {0, 0}},
        {u""_s, 0, QAccessible::CharBoundary, {0, 0}, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
      const QByteArray where = (c.text + u" at "_s + QString::number(c.offset)).toUtf8();
      QVERIFY2(SegmentBefore(c.text, c.offset, c.boundary) == c.before, where);
      QVERIFY2(SegmentAt(c.text, c.offset, c.boundary) == c.at, where);
      QVERIFY2(SegmentAfter(c.text, c.offset, c.boundary) == c.after, where);
    }
    // The real field, at its end, through the interface a screen reader reaches.
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(Edit(1))->textInterface();
    int start = -1;
    int end = -1;
    QCOMPARE(text->textAtOffset(2, QAccessible::WordBoundary, &start, &end), u"60"_s);
    QCOMPARE(std::pair(start, end), std::pair(0, 2));
  }

  // The error box is an alert: its title names it, its message is its description and the
  // text of a label in it, which a reader speaks when the box opens.
  void errorBoxIsAnAlertWithItsMessage() {
    const UnicodeString message = u"'abc' is not a valid floating point value.";
    ErrorBox box(u"scorehelper", message, window_);
    QAccessibleInterface* alert = QAccessible::queryAccessibleInterface(&box);
    QCOMPARE(alert->role(), QAccessible::AlertMessage);
    QCOMPARE(alert->text(QAccessible::Name), u"scorehelper"_s);
    // The message once: as the label, not again as the box's description.
    QVERIFY(alert->text(QAccessible::Description).isEmpty());
    QAccessibleInterface* label = QAccessible::queryAccessibleInterface(box.TextView());
    QCOMPARE(label->role(), QAccessible::StaticText);
    QCOMPARE(label->text(QAccessible::Name), ToQString(message));
  }

  // 计算 leaves both results with their captions in the window's announcement, a notification
  // (the event that shows it to a reader is the AT-SPI test's), the focus staying on the button;
  // an error announces nothing.
  void calculateAnnouncesTheResults() {
    QWidget* announcement = window_->findChild<QWidget*>(u"announcement"_s);
    QVERIFY(announcement != nullptr && !announcement->isVisible());
    QAccessibleInterface* notification = QAccessible::queryAccessibleInterface(announcement);
    QCOMPARE(notification->role(), QAccessible::Notification);
    Type(Edit(1), QStringLiteral("50"));
    Button()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Button(), Qt::Key_Space);
    QCOMPARE(notification->text(QAccessible::Name), u"平时成绩 83, 总分 59.90"_s);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Button()));
    Type(Edit(1), QStringLiteral("abc"));
    ObservedBox box;
    {
      BoxObserver observer(box);
      ClickCalculate();
      QTRY_VERIFY(box.seen);
    }
    QCOMPARE(notification->text(QAccessible::Name), u"平时成绩 83, 总分 59.90"_s);
  }

  // No button is the window's default (Enter in a field presses nothing), so a reader must not
  // name one: not before, while or after the button has the focus, nor after a box. Enter on
  // the focused button still presses it.
  void calculateIsNeverTheDefaultButton() {
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(Button());
    QVERIFY(!button->state().defaultButton);
    Button()->setFocus(Qt::TabFocusReason);
    QVERIFY(!button->state().defaultButton);
    QTest::keyClick(Button(), Qt::Key_Return);
    QCOMPARE(Edit(2)->text(), QStringLiteral("60"));
    Type(Edit(1), QStringLiteral("50"));
    Button()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Button(), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(Edit(2)->text(), QStringLiteral("83"));
    Type(Edit(1), QStringLiteral("abc"));
    ObservedBox box;
    {
      BoxObserver observer(box);
      ClickCalculate();
      QTRY_VERIFY(box.seen);
    }
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Button()));
    Edit(3)->setFocus(Qt::TabFocusReason);
    QVERIFY(!button->state().defaultButton);
    QVERIFY(!Button()->isDefault());
  }

  // The results stay editable but say what they are; the inputs need no such word.
  void resultFieldsSayTheyAreResults() {
    for (int number : {2, 4}) {
      QVERIFY(Edit(number)->isEnabled() && !Edit(number)->isReadOnly());
      QVERIFY2(QAccessible::queryAccessibleInterface(Edit(number))->text(QAccessible::Description).startsWith(u"Result"),
               qPrintable(QString::number(number)));
    }
    for (int number : {1, 3}) {
      QVERIFY(QAccessible::queryAccessibleInterface(Edit(number))->text(QAccessible::Description).isEmpty());
    }
  }

  // A box opened while no window of the program is active (a table dropped from a file
  // manager) still belongs to the window and hands the focus back to it.
  void boxesOpenedWhileNoWindowIsActiveGiveTheWindowTheFocusBack() {
    if (OnWayland()) QSKIP("the compositor decides which window is active");
    Edit(3)->setFocus(Qt::TabFocusReason);
    QApplication::setActiveWindow(nullptr);
    QTRY_VERIFY(QApplication::activeWindow() == nullptr);
    ObservedBox box;
    {
      BoxObserver observer(box);
      Application->ShowException(Exception(u"No window active"));
      QVERIFY(box.seen);
    }
    QCOMPARE(box.parent, window_);
    QTRY_COMPARE(QApplication::activeWindow(), window_);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Edit(3)));
  }

  void ratioIsPickedNeverTyped() {
    Combo()->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(Combo(), QStringLiteral("x9"));
    QTest::keyClick(Combo(), Qt::Key_Backspace);
    QTest::keyClick(Combo(), Qt::Key_Delete);
    QCOMPARE(Combo()->currentText(), QStringLiteral("3:7"));
    QCOMPARE(form_->ComboBox1->ItemIndex(), 1);
  }
};

}  // namespace

int main(int argc, char** argv) {
  // Offscreen unless the caller picks a platform (on_weston.sh: wayland).
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  Application->Initialize();
  WindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "window_test.moc"
