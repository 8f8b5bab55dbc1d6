// TApplication on QApplication.

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "calc/decimal_separator.h"
#include "forms/application.h"
#include "forms/backend.h"
#include "forms/embedded_resources.h"
#include "forms/event_handler.h"
#include "forms/qt/accessible_factory.h"
#include "forms/qt/display_check.h"
#include "forms/qt/error_box.h"
#include "forms/qt/information_box.h"
#include "forms/qt/qt_conversions.h"
#include "forms/qt/save_file_dialog.h"
#include "forms/qt/song_face.h"

namespace forms::qt {
namespace {

void ReadDecimalSeparator() {
  const QString separator = QLocale::system().decimalPoint();
  SetDecimalSeparator(separator.size() == 1 ? separator.front().unicode() : u'\0');
}

// Every event passes notify: the last place to stop an exception before Qt's loop.
class EventBoundaryApplication final : public QApplication {
 public:
  EventBoundaryApplication(int& argc, char** argv) : QApplication(argc, argv) {}

  bool notify(QObject* receiver, QEvent* event) override {
    bool handled = false;
    CallEventHandler(nullptr, [&] { handled = QApplication::notify(receiver, event); });
    return handled;
  }

 protected:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::LocaleChange) ReadDecimalSeparator();
    return QApplication::event(event);
  }
};

// The window icon every window of the program shows, from the MAINICON resource.
void SetApplicationIcon() {
  const std::optional<std::string_view> icon = FindEmbeddedResource("MAINICON");
  if (!icon) return;
  QPixmap pixmap;
  if (pixmap.loadFromData(reinterpret_cast<const uchar*>(icon->data()), static_cast<uint>(icon->size()), "ICO")) {
    QApplication::setWindowIcon(QIcon(pixmap));
  }
}

// Without a display there is no window to show an error in: one line on standard error instead.
// With one, Qt is told which, so it never tries (and reports on) one that can't be reached.
void ChooseDisplayOrExit() {
  const DisplayChoice choice = ChooseDisplay();
  if (choice.problem) {
    const std::string path = UnicodeToUtf8(ExecutablePath());
    const std::string program = path.substr(path.find_last_of('/') + 1);
    std::fprintf(stderr, "%s: no display could be opened (%s)\n", program.c_str(), choice.problem->c_str());
    std::exit(1);
  }
  if (!choice.platform.empty()) setenv("QT_QPA_PLATFORM", choice.platform.c_str(), 1);
}

class ApplicationPeerImpl final : public ApplicationPeer {
 public:
  ApplicationPeerImpl() {
    if (QApplication::instance() == nullptr) {
      ChooseDisplayOrExit();
      KeepAccessibilityBridgeOn();
      application_ = std::make_unique<EventBoundaryApplication>(argc_, argv_);
    }
    InstallAccessibleInterfaces();
    // The title shows the form's caption alone: with a display name set, Qt would append it.
    QApplication::setQuitOnLastWindowClosed(false);
    SetApplicationIcon();
    InstallSongFaceWhereSimSunIsMissing();
    ReadDecimalSeparator();
  }

  void Run() override { QApplication::exec(); }
  void Terminate() override { QApplication::quit(); }

  void CancelMouseMode() override {
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    if (QWidget* grabber = QWidget::keyboardGrabber()) grabber->releaseKeyboard();
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  }

  void ShowErrorBox(const UnicodeString& caption, const UnicodeString& text) override {
    const QPointer<QWidget> owner = QApplication::activeWindow();
    ErrorBox box(caption, text, owner);
    box.exec();
    // Not every platform hands the activation back (offscreen, X11 without a window manager);
    // activating the owner brings its focus widget back.
    if (owner != nullptr && owner->isVisible()) owner->activateWindow();
  }

  void ShowInformationBox(const UnicodeString& caption, const UnicodeString& text) override {
    ShowInformation(caption, text);
  }

  std::optional<UnicodeString> ExecuteSaveDialog(const SaveDialogRequest& request) override {
    return ExecuteSaveFileDialog(request);
  }

  // A zero timer, not processEvents: the task runs from the loop, never inside another event.
  void Post(std::function<void()> task) override { QTimer::singleShot(0, qApp, std::move(task)); }

  TExtent MeasureText(const TFont& font, const UnicodeString& text) override {
    const QFontMetrics metrics(ToQFont(font));
    return {metrics.horizontalAdvance(ToQString(text)), metrics.height()};
  }

 private:
  // QApplication keeps references to these for its lifetime. Only the program's name: no
  // command-line option of Qt's applies to this program.
  std::string programName_ = UnicodeToUtf8(ExecutablePath());
  char* argvStorage_[2] = {programName_.data(), nullptr};
  int argc_ = 1;
  char** argv_ = argvStorage_;
  std::unique_ptr<QApplication> application_;
};

}  // namespace
}  // namespace forms::qt

std::unique_ptr<forms::ApplicationPeer> forms::CreateApplicationPeer(TApplication& /*application*/) {
  return std::make_unique<qt::ApplicationPeerImpl>();
}
