#include "forms/open_dialog.h"

#include <utility>

#include "forms/application.h"
#include "forms/backend.h"
#include "forms/event_handler.h"

// The names may come from the event loop (the page), when this dialog may be gone: `chosen`
// runs as an event handler of its own.
void TOpenDialog::Execute(std::function<void(std::vector<UnicodeString> fileNames)> chosen) {
  Application->Peer()->ExecuteOpenDialog({title_, filter_},
                                         [chosen = std::move(chosen)](std::vector<UnicodeString> fileNames) {
                                           forms::CallEventHandler(nullptr, [&] { chosen(std::move(fileNames)); });
                                         });
}
