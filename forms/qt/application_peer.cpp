// TApplication on QApplication.

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QTranslator>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "calc/decimal_separator.h"
#include "forms/application.h"
#include "forms/backend.h"
#include "forms/embedded_resources.h"
#include "forms/event_handler.h"
#include "forms/qt/modal_owner.h"
#include "forms/qt/accessible_factory.h"
#include "forms/qt/display_check.h"
#include "forms/qt/error_box.h"
#include "forms/qt/choice_box.h"
#include "forms/qt/information_box.h"
#include "forms/qt/open_file_dialog.h"
#include "forms/qt/qt_conversions.h"
#include "forms/qt/save_file_dialog.h"
#include "forms/qt/song_face.h"
#include "messages/language_choice.h"
#include "messages/translate.h"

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
    const std::string line = FillIn(Translate("%1: no display could be opened (%2)"), {program, *choice.problem}) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::exit(1);
  }
  if (!choice.platform.empty()) setenv("QT_QPA_PLATFORM", choice.platform.c_str(), 1);
}

// The program's command line as the kernel has it: main takes no arguments, and Qt wants them
// to take its own options out. The executable's path first when the file can't be read.
std::vector<std::string> ProgramArguments() {
  std::ifstream file("/proc/self/cmdline", std::ios::binary);
  const std::string all{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  std::vector<std::string> arguments;
  for (size_t start = 0; start < all.size();) {
    const size_t end = all.find('\0', start);
    arguments.push_back(all.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  if (arguments.empty()) arguments.push_back(UnicodeToUtf8(ExecutablePath()));
  return arguments;
}

// The user's languages as the desktop gives them (LANGUAGE, LC_ALL, LC_MESSAGES, LANG on Linux).
void ReadUserLanguage() {
  std::vector<std::string> wanted;
  for (const QString& tag : QLocale::system().uiLanguages()) wanted.push_back(tag.toStdString());
  SetUserLanguage(ChooseLanguage(wanted));
}

class ApplicationPeerImpl final : public ApplicationPeer {
 public:
  ApplicationPeerImpl() {
    ReadUserLanguage();
    if (QApplication::instance() == nullptr) {
      ChooseDisplayOrExit();
      KeepAccessibilityBridgeOn();
      for (std::string& argument : arguments_) argv_.push_back(argument.data());
      argc_ = static_cast<int>(argv_.size());
      argv_.push_back(nullptr);
      application_ = std::make_unique<EventBoundaryApplication>(argc_, argv_.data());
    }
    InstallAccessibleInterfaces();
    // Qt's own words (the file dialogs', the message boxes' buttons) in the same language.
    if (qtWords_.load(QLocale(QString::fromUtf8(UserLanguage().data(), static_cast<qsizetype>(UserLanguage().size()))),
                      QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
      QCoreApplication::installTranslator(&qtWords_);
    }
    TrackFocusedWindows();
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
    const QPointer<QWidget> owner = ModalOwner();
    ErrorBox box(caption, text, owner);
    box.exec();
    ReturnFocus(owner);
  }

  void ShowInformationBox(const UnicodeString& caption, const UnicodeString& text) override {
    ShowInformation(caption, text);
  }

  std::optional<UnicodeString> ExecuteSaveDialog(const SaveDialogRequest& request) override {
    return ExecuteSaveFileDialog(request);
  }

  void ExecuteOpenDialog(const OpenDialogRequest& request, std::function<void(DroppedFiles files)> chosen) override {
    const std::vector<UnicodeString> names = ExecuteOpenFileDialog(request);
    if (!names.empty()) chosen(FilesOnDisk(names));
  }

  void ExecuteChoiceDialog(const ChoiceRequest& request, std::function<void(std::optional<int> index)> picked) override {
    picked(ExecuteChoiceBox(request));
  }

  // A zero timer, not processEvents: the task runs from the loop, never inside another event.
  void Post(std::function<void()> task) override { QTimer::singleShot(0, qApp, std::move(task)); }

  TExtent MeasureText(const TFont& font, const UnicodeString& text) override {
    const QFontMetrics metrics(ToQFont(font));
    return {metrics.horizontalAdvance(ToQString(text)), metrics.height()};
  }

 private:
  // QApplication keeps references to these for its lifetime, and takes its own options out
  // (-platform, -style, -session, ...); CommandLineArguments gives what is left.
  std::vector<std::string> arguments_ = ProgramArguments();
  std::vector<char*> argv_;
  int argc_ = 0;
  std::unique_ptr<QApplication> application_;
  QTranslator qtWords_;  // gone before the application it is installed in
};

}  // namespace
}  // namespace forms::qt

// What QApplication left of the command line: Qt's own options are out.
std::vector<UnicodeString> forms::CommandLineArguments() {
  std::vector<UnicodeString> arguments;
  if (QCoreApplication::instance() == nullptr) return arguments;
  const QStringList all = QCoreApplication::arguments();
  for (qsizetype i = 1; i < all.size(); ++i) arguments.push_back(qt::FromQString(all[i]));
  return arguments;
}

std::unique_ptr<forms::ApplicationPeer> forms::CreateApplicationPeer(TApplication& /*application*/) {
  return std::make_unique<qt::ApplicationPeerImpl>();
}
