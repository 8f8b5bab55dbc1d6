#pragma once
// The built-in Song face on Qt (forms/song_face.h).

namespace forms::qt {

// Where the font database has no SimSun, adds the built-in face from the program's resources
// and makes it what 宋体 and SimSun stand for. Needs the QGuiApplication.
void InstallSongFaceWhereSimSunIsMissing();

}  // namespace forms::qt
