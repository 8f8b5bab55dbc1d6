#pragma once
// Files people drop by mistake, told by their first bytes, so that the reason says what the
// file is rather than how it fails to read as text.

#include <string>
#include <string_view>

// One line in the user's language when `bytes` are plainly a file of another kind: a PDF, an
// image (PNG, JPEG, GIF, BMP, WebP), a Word document (.docx, .doc), an archive that holds no
// workbook (zip, 7z, rar, gzip), a program (MZ, ELF). Empty otherwise, for the readers to judge.
std::string NotATableReason(std::string_view bytes);

// A text with no columns and none that could hold exam scores.
std::string NoClassTableReason();
