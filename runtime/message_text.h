#pragma once
// Outside text inside the program's own messages.

#include <string>
#include <string_view>

// `text` between single quotes, invalid UTF-8 replaced by U+FFFD so that the message stays
// valid UTF-8 whatever the text held.
std::string QuotedForMessage(std::string_view text);

// The same for a one-line message (a reason a file can't be used): control characters (line
// breaks among them) replaced by U+FFFD too, and a text longer than `limit` characters cut
// there, with "..." after it.
std::string QuotedOnOneLine(std::string_view text, size_t limit = 80);
