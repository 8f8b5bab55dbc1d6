#include "forms/qt/error_box.h"

#include <QClipboard>
#include <QPalette>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextEdit>

#include "forms/error_box_display.h"
#include "forms/qt/qt_conversions.h"

namespace forms::qt {
namespace {

// Like the Windows box, a line is at most a little over half the screen wide.
constexpr int kLineWidthShare = 5;
constexpr int kLineWidthParts = 8;

QScreen* ScreenOf(const QWidget* owner) {
  QScreen* screen = owner != nullptr ? owner->screen() : nullptr;
  return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

}  // namespace

ErrorBox::ErrorBox(const UnicodeString& caption, const UnicodeString& text, QWidget* owner)
    : QDialog(owner), caption_(caption), text_(text), icon_(new QLabel(this)), textView_(new QTextEdit(this)) {
  setWindowTitle(LiteralWindowTitle(caption));
  setWindowModality(Qt::ApplicationModal);
  setSizeGripEnabled(false);

  const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
  icon_->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this).pixmap(iconSize, iconSize));
  icon_->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

  // Read-only text on the box's background, selectable with the mouse; plain text, never markup.
  textView_->setReadOnly(true);
  textView_->setFrameShape(QFrame::NoFrame);
  textView_->setFocusPolicy(Qt::NoFocus);
  textView_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  textView_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  textView_->setLineWrapMode(QTextEdit::WidgetWidth);
  textView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QPalette palette = textView_->palette();
  palette.setColor(QPalette::Base, palette.color(QPalette::Window));
  textView_->setPalette(palette);
  textView_->document()->setDocumentMargin(0);
  textView_->setPlainText(ToQString(text));
  // What a screen reader says of the box: its title, then the message, a label as in the system's
  // message box. Not the box's description as well: Orca would read the message twice.
  textView_->setAccessibleName(textView_->toPlainText());

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, Qt::Horizontal, this);
  buttons->setCenterButtons(true);
  okButton_ = buttons->button(QDialogButtonBox::Ok);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

  auto* layout = new QGridLayout(this);
  layout->addWidget(icon_, 0, 0);
  layout->addWidget(textView_, 0, 1);
  layout->addWidget(buttons, 1, 0, 1, 2);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  okButton_->setFocus();
  FitToScreen();
}

// The text area takes the text's own width up to the line limit and its wrapped height up to
// what the screen leaves; past that a scroll bar appears beside the text, which keeps its wrap.
void ErrorBox::FitToScreen() {
  const QRect available = ScreenOf(parentWidget())->availableGeometry();
  const QFontMetrics metrics(textView_->font());
  int naturalWidth = 0;
  for (const QString& line : textView_->toPlainText().split(u'\n')) {
    naturalWidth = std::max(naturalWidth, metrics.horizontalAdvance(line) + 1);
  }
  const int lineWidth = std::max(1, std::min(naturalWidth, available.width() * kLineWidthShare / kLineWidthParts));
  // Measured on a document of its own: the view lays its document out lazily, at its own width.
  QTextDocument measure;
  measure.setDefaultFont(textView_->font());
  measure.setDocumentMargin(textView_->document()->documentMargin());
  QTextOption option = textView_->document()->defaultTextOption();
  option.setWrapMode(textView_->wordWrapMode());
  measure.setDefaultTextOption(option);
  measure.setPlainText(textView_->toPlainText());
  measure.setTextWidth(lineWidth);
  const int textHeight = static_cast<int>(std::ceil(measure.size().height()));

  // Everything around the text: the layout's margins and rows, and the window frame.
  textView_->setFixedSize(lineWidth, 1);
  const QSize chrome = layout()->totalSizeHint() - QSize(lineWidth, 1);
  const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
  const int frame = 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
  const int maxTextHeight = std::max(1, available.height() - chrome.height() - titleBar - frame);
  const int scrollBar = textView_->verticalScrollBar()->sizeHint().width();
  const int maxTextWidth = std::max(1, available.width() - chrome.width() - frame - scrollBar);

  const bool scrolls = textHeight > maxTextHeight;
  textView_->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  textView_->setFixedSize(std::min(lineWidth, maxTextWidth) + (scrolls ? scrollBar : 0),
                          std::min(textHeight, maxTextHeight));
}

void ErrorBox::keyPressEvent(QKeyEvent* event) {
  if (event == QKeySequence::Copy) {
    QString selected = textView_->textCursor().selectedText();
    QGuiApplication::clipboard()->setText(
        !selected.isEmpty() ? selected.replace(QChar::ParagraphSeparator, u'\n')
                            : ToQString(ErrorBoxClipboardText(caption_, text_)));
    event->accept();
    return;
  }
  // The text takes no focus, so the box scrolls it for the keyboard.
  const std::pair<int, QAbstractSlider::SliderAction> scrollKeys[] = {
      {Qt::Key_Up, QAbstractSlider::SliderSingleStepSub},   {Qt::Key_Down, QAbstractSlider::SliderSingleStepAdd},
      {Qt::Key_PageUp, QAbstractSlider::SliderPageStepSub}, {Qt::Key_PageDown, QAbstractSlider::SliderPageStepAdd},
      {Qt::Key_Home, QAbstractSlider::SliderToMinimum},     {Qt::Key_End, QAbstractSlider::SliderToMaximum}};
  for (const auto& [key, action] : scrollKeys) {
    if (event->key() == key && event->modifiers() == Qt::NoModifier) {
      textView_->verticalScrollBar()->triggerAction(action);
      event->accept();
      return;
    }
  }
  QDialog::keyPressEvent(event);
}

}  // namespace forms::qt
