#pragma once
// A modal box asking the user to pick one item of a list, titled with the application's title.

#include <functional>
#include <optional>
#include <vector>

#include "runtime/unicode_string.h"

// `picked` gets the index of the item picked, or nothing when the user cancels, exactly once:
// before this returns on the desktop, once the user answers in the page. The box opens with
// `selected` picked; with none, OK does nothing until the user picks one.
void ShowChoiceDialog(const UnicodeString& prompt, const std::vector<UnicodeString>& items,
                      std::function<void(std::optional<int> index)> picked, std::optional<int> selected = 0);
