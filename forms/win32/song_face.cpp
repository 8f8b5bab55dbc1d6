#include "forms/win32/song_face.h"

#include "forms/win32/windows_api.h"

#include <algorithm>
#include <string>
#include <vector>

#include "forms/resources/resource_text.h"
#include "forms/song_face.h"
#include "forms/win32/wide_text.h"
#include "runtime/exceptions.h"

namespace forms::win32 {
namespace {

bool songFaceInstalled = false;

bool IsSimSunName(const UnicodeString& name) {
  return std::find(std::begin(kSimSunNames), std::end(kSimSunNames), name) != std::end(kSimSunNames);
}

// The family of the font the system really gives for `name`. A substitute (a FontSubstitutes
// entry, Wine's font replacements) answers to the name it stands for in font enumeration and
// GetTextFace; only its outline metrics name it.
UnicodeString RealFamilyFor(std::u16string_view name) {
  LOGFONTW query{};
  query.lfHeight = -19;
  query.lfCharSet = DEFAULT_CHARSET;
  std::copy_n(name.begin(), std::min<std::size_t>(name.size(), LF_FACESIZE - 1), query.lfFaceName);
  HFONT font = CreateFontIndirectW(&query);
  HDC screen = GetDC(nullptr);
  HGDIOBJ previous = SelectObject(screen, font);
  UnicodeString family;
  if (const UINT size = GetOutlineTextMetricsW(screen, 0, nullptr); size > 0) {
    std::vector<char> buffer(size);
    auto* metrics = reinterpret_cast<OUTLINETEXTMETRICW*>(buffer.data());
    if (GetOutlineTextMetricsW(screen, size, metrics) != 0) {
      const auto offset = reinterpret_cast<std::size_t>(metrics->otmpFamilyName);
      const auto* text = reinterpret_cast<const wchar_t*>(buffer.data() + offset);
      family = FromWide(text, wcsnlen(text, (size - offset) / sizeof(wchar_t)));
    }
  }
  SelectObject(screen, previous);
  ReleaseDC(nullptr, screen);
  DeleteObject(font);
  return family;
}

}  // namespace

void InstallSongFaceWhereSimSunIsMissing() {
  if (songFaceInstalled) return;
  for (const std::u16string_view name : kSimSunNames) {
    if (IsSimSunName(RealFamilyFor(name))) return;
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
