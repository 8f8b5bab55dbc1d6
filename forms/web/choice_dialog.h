#pragma once
// The choice dialog in the page: a modal <dialog> named by its caption, with the prompt as the label
// of a list of the items, OK and Cancel. It returns at once; the answer comes once the user gives
// it, after the box has closed and the focus is back where it was.

#include <functional>
#include <optional>

#include "forms/backend.h"

namespace forms::web {

// `picked` gets the index of the item chosen (OK, Enter or a double click in the list), or
// nothing (Cancel, Esc), exactly once; it runs as an event handler.
void ExecuteChoiceDialog(const ChoiceRequest& request, std::function<void(std::optional<int> index)> picked);

}  // namespace forms::web
