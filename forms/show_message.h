#pragma once
// A modal information box with the application's title as its caption and one OK button.

#include "runtime/unicode_string.h"

void ShowMessage(const UnicodeString& text);
