#include "table/message_text.h"

#include "runtime/unicode_string.h"

std::string QuotedForMessage(std::string_view text) { return "'" + UnicodeToUtf8(Utf8ToUnicode(text)) + "'"; }
