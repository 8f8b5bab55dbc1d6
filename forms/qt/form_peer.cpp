// TForm on a top-level QWidget with the controls at fixed positions (no Qt layout: the form's
// anchors decide where they go).

#include <QCloseEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QResizeEvent>
#include <QShortcut>
#include <QUrl>
#include <QWidget>

#include "forms/event_handler.h"
#include "forms/form.h"
#include "forms/qt/announcer.h"
#include "forms/qt/qt_conversions.h"
#include "forms/qt/widget_peer.h"

namespace forms::qt {
namespace {

// The local files a drag carries; empty when it carries anything else as well.
std::vector<UnicodeString> DroppedFileNames(const QMimeData* data) {
  std::vector<UnicodeString> names;
  if (data == nullptr || !data->hasUrls()) return names;
  for (const QUrl& url : data->urls()) {
    if (!url.isLocalFile()) return {};
    names.push_back(FromQString(url.toLocalFile()));
  }
  return names;
}

class FormWindow final : public QWidget {
 public:
  explicit FormWindow(TForm& owner) : QWidget(nullptr, Qt::Window), owner_(owner) {}

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    CallEventHandler(&owner_, [this] { owner_.Resized(); });
  }

  void dragEnterEvent(QDragEnterEvent* event) override {
    if (!DroppedFileNames(event->mimeData()).empty()) event->acceptProposedAction();
  }

  void dropEvent(QDropEvent* event) override {
    const std::vector<UnicodeString> names = DroppedFileNames(event->mimeData());
    if (names.empty()) return;
    event->acceptProposedAction();
    // After the drop has ended: the handler may open dialogs, which must not hold up the
    // program the files came from.
    QMetaObject::invokeMethod(
        this, [this, names] { CallEventHandler(&owner_, [this, &names] { owner_.FilesDropped(FilesOnDisk(names)); }); },
        Qt::QueuedConnection);
  }

  void closeEvent(QCloseEvent* event) override {
    event->accept();
    CallEventHandler(&owner_, [this] { owner_.Closed(); });
  }

 private:
  TForm& owner_;
};

class FormPeerImpl final : public WidgetPeer<FormPeer, FormWindow> {
 public:
  explicit FormPeerImpl(TForm& owner) : WidgetPeer(new FormWindow(owner)), owner_(owner) {
    widget_->setAutoFillBackground(true);
  }

  void SetText(const UnicodeString& text) override { widget_->setWindowTitle(LiteralWindowTitle(text)); }
  UnicodeString Text() const override { return FromQString(widget_->windowTitle()); }
  void SetFocus() override { widget_->activateWindow(); }
  bool Focused() const override { return widget_->isActiveWindow(); }

  void SetClientSize(TExtent size) override { widget_->resize(size.Width, size.Height); }
  TExtent ClientSize() const override { return {widget_->width(), widget_->height()}; }
  void SetColor(TColor color) override {
    QPalette palette = widget_->palette();
    palette.setColor(QPalette::Window, ToQColor(color));
    widget_->setPalette(palette);
  }
  void SetTabOrder(const std::vector<ControlPeer*>& order) override {
    for (std::size_t i = 1; i < order.size(); ++i) {
      QWidget::setTabOrder(dynamic_cast<WidgetHolder&>(*order[i - 1]).Widget(),
                           dynamic_cast<WidgetHolder&>(*order[i]).Widget());
    }
  }
  // Orca reads a Qt window by its focus and flat review by position, not as a document.
  void SetReadingOrder(const std::vector<ControlPeer*>& /*order*/) override {}
  void Show() override {
    widget_->showNormal();
    widget_->activateWindow();
  }
  void Close() override { widget_->close(); }
  bool Visible() const override { return widget_->isVisible(); }
  void SetAcceptFiles(bool accept) override { widget_->setAcceptDrops(accept); }

  // Window shortcuts: the keys work wherever the focus is in the form, and not while a modal
  // box over it has the input.
  void SetShortCuts(const std::vector<TShortCut>& shortCuts) override {
    for (QShortcut* shortcut : shortcuts_) delete shortcut;
    shortcuts_.clear();
    for (TShortCut shortCut : shortCuts) {
      const QKeySequence keys = ToQKeySequence(shortCut);
      if (keys.isEmpty()) continue;
      auto* shortcut = new QShortcut(keys, widget_, nullptr, nullptr, Qt::WindowShortcut);
      QObject::connect(shortcut, &QShortcut::activated, widget_, [this, shortCut] {
        CallEventHandler(&owner_, [this, shortCut] { owner_.ShortCutPressed(shortCut); });
      });
      shortcuts_.push_back(shortcut);
    }
  }
  void Announce(const UnicodeString& text) override { announcer_->Say(ToQString(text)); }

 private:
  TForm& owner_;
  Announcer* announcer_ = new Announcer(widget_);  // a child of the window, deleted with it
  std::vector<QShortcut*> shortcuts_;  // children of the window, deleted with it
};

}  // namespace
}  // namespace forms::qt

std::unique_ptr<forms::FormPeer> forms::CreateFormPeer(TForm& form) { return std::make_unique<qt::FormPeerImpl>(form); }
