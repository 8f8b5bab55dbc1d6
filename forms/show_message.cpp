#include "forms/show_message.h"

#include "forms/application.h"
#include "forms/backend.h"

void ShowMessage(const UnicodeString& text) { Application->Peer()->ShowInformationBox(Application->Title(), text); }
