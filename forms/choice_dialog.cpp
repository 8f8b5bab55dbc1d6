#include "forms/choice_dialog.h"

#include <utility>

#include "forms/application.h"
#include "forms/backend.h"
#include "forms/event_handler.h"

// The answer may come from the event loop (the page): `picked` runs as an event handler.
void ShowChoiceDialog(const UnicodeString& prompt, const std::vector<UnicodeString>& items,
                      std::function<void(std::optional<int> index)> picked, std::optional<int> selected) {
  Application->Peer()->ExecuteChoiceDialog({Application->Title(), prompt, items, selected},
                                           [picked = std::move(picked)](std::optional<int> index) {
                                             forms::CallEventHandler(nullptr, [&] { picked(index); });
                                           });
}
