#pragma once
// The Song face built into the program (resources/scorehelper-song.otf, made by
// scripts/make-song-subset): the form's characters in a serif CJK face with SimSun's vertical
// metrics. Where the system has no 宋体 (SimSun), a backend installs it for the program alone and
// fonts asking for 宋体 get it, so the window keeps its designed look and 27-pixel fields.
// Characters it lacks come from the system's fonts.

#include <string_view>

namespace forms {

// The face's bytes, as a resource of the program (absent from programs without a window).
inline constexpr std::string_view kSongFaceResource = "SONGFACE";
inline constexpr std::u16string_view kSongFaceFamily = u"ScoreHelper Song";

// The names a font may ask for SimSun by: its Chinese and its English name.
inline constexpr std::u16string_view kSimSunNames[] = {u"宋体", u"SimSun"};

}  // namespace forms
