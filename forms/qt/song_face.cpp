#include "forms/qt/song_face.h"

#include <QByteArray>
#include <QFont>
#include <QFontDatabase>
#include <QStringList>

#include "forms/qt/qt_conversions.h"
#include "forms/resources/embedded_resources.h"
#include "forms/song_face.h"

namespace forms::qt {

void InstallSongFaceWhereSimSunIsMissing() {
  for (const std::u16string_view name : kSimSunNames) {
    if (QFontDatabase::hasFamily(ToQString(UnicodeString(name)))) return;
  }
  const std::optional<std::string_view> bytes = FindEmbeddedResource(kSongFaceResource);
  if (!bytes) return;
  // The bytes are a static array: Qt may keep referring to them without a copy.
  const int id = QFontDatabase::addApplicationFontFromData(
      QByteArray::fromRawData(bytes->data(), static_cast<qsizetype>(bytes->size())));
  const QStringList families = QFontDatabase::applicationFontFamilies(id);
  if (families.isEmpty()) return;
  for (const std::u16string_view name : kSimSunNames) {
    QFont::insertSubstitution(ToQString(UnicodeString(name)), families.front());
  }
}

}  // namespace forms::qt
