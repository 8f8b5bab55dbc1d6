#pragma once
// Qt aborts the process when its window system can't be reached. The program checks first, so
// it can say so in one line and end with exit code 1.

#include <optional>
#include <string>

namespace forms::qt {

// Why no display can be opened ("DISPLAY is not set", "cannot connect to X display :9"), or
// nothing when Qt will find one or uses a platform this check does not know (wayland,
// offscreen, ...), which then reports for itself.
std::optional<std::string> DisplayProblem();

}  // namespace forms::qt
