#include "forms/qt/display_check.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <string_view>

namespace forms::qt {
namespace {

std::string_view Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// Qt takes QT_QPA_PLATFORM when set; otherwise Wayland first in a Wayland session (where the
// compositor's socket may be found without WAYLAND_DISPLAY), then X11.
bool QtWillUseX11Only() {
  const std::string_view platform = Environment("QT_QPA_PLATFORM");
  if (!platform.empty()) return platform.substr(0, 3) == "xcb";
  return Environment("WAYLAND_DISPLAY").empty() && Environment("XDG_SESSION_TYPE") != "wayland";
}

}  // namespace

std::optional<std::string> DisplayProblem() {
  if (!QtWillUseX11Only()) return std::nullopt;
  const std::string_view display = Environment("DISPLAY");
  if (display.empty()) return "DISPLAY is not set";
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const bool failed = xcb_connection_has_error(connection) != 0;
  xcb_disconnect(connection);
  if (failed) return "cannot connect to X display " + std::string(display);
  return std::nullopt;
}

}  // namespace forms::qt
