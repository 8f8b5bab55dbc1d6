#pragma once
// Qt aborts the process, with lines of its own, when the window system it picks can't be
// reached. The program picks first: the first reachable of what the environment asks for, so
// it can run on X quietly when a Wayland compositor is gone, or say in one line why no
// display could be opened and end with exit code 1.

#include <optional>
#include <string>

namespace forms::qt {

struct DisplayChoice {
  // The Qt platform to use ("wayland", "xcb"; one this check does not know, such as offscreen,
  // as asked, to report for itself); empty with a problem.
  std::string platform;
  // Why nothing can be opened: what was tried, each with its reason.
  std::optional<std::string> problem;
};

// From QT_QPA_PLATFORM (a ";" list Qt tries in order) when set; else Wayland when
// WAYLAND_DISPLAY is set or XDG_SESSION_TYPE is "wayland", then X.
DisplayChoice ChooseDisplay();

}  // namespace forms::qt
