#include "forms/open_dialog.h"

#include <utility>

#include "forms/application.h"
#include "forms/backend.h"
#include "forms/event_handler.h"

// The files may come from the event loop (the page), when this dialog may be gone: `chosen`
// runs as an event handler of its own.
void TOpenDialog::Execute(std::function<void(forms::DroppedFiles files)> chosen) {
  Application->Peer()->ExecuteOpenDialog({title_, filter_}, [chosen = std::move(chosen)](forms::DroppedFiles files) {
    forms::CallEventHandler(nullptr, [&] { chosen(std::move(files)); });
  });
}
