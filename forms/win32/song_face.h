#pragma once
// The built-in Song face on Win32 (forms/song_face.h).

#include "runtime/unicode_string.h"

namespace forms::win32 {

// Where the system has no SimSun, adds the built-in face from the program's resources for this
// process alone (AddFontMemResourceEx).
void InstallSongFaceWhereSimSunIsMissing();
// The face to create a font asking for `name` with: the built-in face for 宋体 and SimSun once
// it is installed, otherwise the name itself.
UnicodeString FaceNameFor(const UnicodeString& name);

}  // namespace forms::win32
