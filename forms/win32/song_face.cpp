#include "forms/win32/song_face.h"

#include "forms/win32/windows_api.h"

#include <algorithm>
#include <string>

#include "forms/resource_text.h"
#include "forms/song_face.h"
#include "runtime/exceptions.h"

namespace forms::win32 {
namespace {

bool songFaceInstalled = false;

int CALLBACK NoteFamilyFound(const LOGFONTW* /*font*/, const TEXTMETRICW* /*metrics*/, DWORD /*type*/, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

bool SystemHasFamily(std::u16string_view name) {
  LOGFONTW query{};
  query.lfCharSet = DEFAULT_CHARSET;
  std::copy_n(name.begin(), std::min<std::size_t>(name.size(), LF_FACESIZE - 1), query.lfFaceName);
  bool found = false;
  HDC screen = GetDC(nullptr);
  EnumFontFamiliesExW(screen, &query, NoteFamilyFound, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, screen);
  return found;
}

bool IsSimSunName(const UnicodeString& name) {
  return std::find(std::begin(kSimSunNames), std::end(kSimSunNames), name) != std::end(kSimSunNames);
}

}  // namespace

void InstallSongFaceWhereSimSunIsMissing() {
  if (songFaceInstalled) return;
  for (const std::u16string_view name : kSimSunNames) {
    if (SystemHasFamily(name)) return;
  }
  std::string face;
  try {
    face = LoadResourceText(kSongFaceResource);
  } catch (const Exception&) {
    return;  // a program without the face keeps the system's substitute
  }
  DWORD faces = 0;
  // Windows keeps its own copy of the bytes, for this process only.
  songFaceInstalled = AddFontMemResourceEx(face.data(), static_cast<DWORD>(face.size()), nullptr, &faces) != nullptr &&
                      faces > 0;
}

UnicodeString FaceNameFor(const UnicodeString& name) {
  return songFaceInstalled && IsSimSunName(name) ? UnicodeString(kSongFaceFamily) : name;
}

}  // namespace forms::win32
