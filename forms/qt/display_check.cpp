#include "forms/qt/display_check.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QDir>
#include <QLibraryInfo>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "messages/translate.h"

namespace forms::qt {
namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

bool QtHasPlatformPlugin(const char* name) {
  const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"));
  return !platforms.entryList({QStringLiteral("libq%1*.so").arg(QLatin1StringView(name))}, QDir::Files).isEmpty();
}

bool CanConnect(const std::string& socketPath) {
  sockaddr_un address{};
  if (socketPath.size() >= sizeof(address.sun_path)) return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
  const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket < 0) return false;
  const bool connected = ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
  ::close(socket);
  return connected;
}

// Where libwayland-client looks: WAYLAND_DISPLAY (default wayland-0), under XDG_RUNTIME_DIR
// unless it is a path of its own. Nothing, or why not.
std::optional<std::string> WaylandProblem() {
  if (!QtHasPlatformPlugin("wayland")) return std::string(Translate("Wayland: Qt's wayland platform plugin is not installed"));
  if (!Environment("WAYLAND_SOCKET").empty()) return std::nullopt;  // a connection handed over
  std::string name = Environment("WAYLAND_DISPLAY");
  if (name.empty()) name = "wayland-0";
  std::string path = name;
  if (name.front() != '/') {
    const std::string runtimeDir = Environment("XDG_RUNTIME_DIR");
    if (runtimeDir.empty()) return std::string(Translate("Wayland: XDG_RUNTIME_DIR is not set"));
    path = runtimeDir + "/" + name;
  }
  if (!CanConnect(path)) return FillIn(Translate("Wayland: cannot connect to %1"), {path});
  return std::nullopt;
}

std::optional<std::string> X11Problem() {
  const std::string display = Environment("DISPLAY");
  if (display.empty()) return std::string(Translate("X: DISPLAY is not set"));
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const bool failed = xcb_connection_has_error(connection) != 0;
  xcb_disconnect(connection);
  if (failed) return FillIn(Translate("X: cannot connect to X display %1"), {display});
  return std::nullopt;
}

// The platforms to try in order, by Qt's names.
std::vector<std::string> Candidates() {
  const std::string asked = Environment("QT_QPA_PLATFORM");
  std::vector<std::string> candidates;
  if (!asked.empty()) {
    for (std::string_view rest = asked; !rest.empty();) {
      const std::size_t end = rest.find(';');
      candidates.emplace_back(rest.substr(0, end));
      rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return candidates;
  }
  if (!Environment("WAYLAND_DISPLAY").empty() || Environment("XDG_SESSION_TYPE") == "wayland") {
    candidates.emplace_back("wayland");
  }
  candidates.emplace_back("xcb");
  return candidates;
}

}  // namespace

DisplayChoice ChooseDisplay() {
  std::string tried;
  for (const std::string& candidate : Candidates()) {
    // A platform may carry options ("xcb:...", "wayland-egl"): the family decides the check.
    std::optional<std::string> problem;
    if (candidate.starts_with("wayland")) {
      problem = WaylandProblem();
    } else if (candidate.starts_with("xcb")) {
      problem = X11Problem();
    } else {
      return {candidate, std::nullopt};  // not a window system this check knows: Qt reports for itself
    }
    if (!problem) return {candidate, std::nullopt};
    tried += (tried.empty() ? "" : "; ") + *problem;
  }
  return {"", tried};
}

}  // namespace forms::qt
