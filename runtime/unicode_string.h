#pragma once
// UTF-16 text as every field holds it, and the conversions to and from UTF-8.

#include <string>
#include <string_view>

using UnicodeString = std::u16string;

// U+FEFF at the start of a text, as UTF-8 writes it: the byte order mark, not part of the text.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Invalid UTF-8 sequences become U+FFFD; nothing is dropped silently.
UnicodeString Utf8ToUnicode(std::string_view utf8);
// Unpaired surrogates become U+FFFD, so the result is always valid UTF-8.
std::string UnicodeToUtf8(std::u16string_view text);
