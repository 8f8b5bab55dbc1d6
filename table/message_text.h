#pragma once
// Outside text inside the program's own messages.

#include <string>
#include <string_view>

// `text` between single quotes, invalid UTF-8 replaced by U+FFFD so that the message stays
// valid UTF-8 whatever the text held.
std::string QuotedForMessage(std::string_view text);
