#pragma once
// The boundary between the toolkit and the program's event handlers: no exception may unwind
// through the toolkit's event loop, so each handler runs here and what escapes it goes to
// Application->HandleException.

#include <utility>

#include "forms/application.h"

namespace forms {

template <class Handler>
void CallEventHandler(TObject* sender, Handler&& handler) noexcept {
  try {
    std::forward<Handler>(handler)();
  } catch (...) {
    try {
      Application->HandleException(sender);
    } catch (...) {
      // Showing the error failed as well; there is no one left to tell.
    }
  }
}

}  // namespace forms
