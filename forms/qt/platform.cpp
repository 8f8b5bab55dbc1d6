// The Linux side of the backend that needs no Qt: where the executable is and its resources.

#include <unistd.h>

#include <string>

#include "forms/backend.h"
#include "forms/resources/embedded_resources.h"
#include "forms/resources/resource_text.h"
#include "runtime/exceptions.h"

// The file the kernel runs, symbolic links resolved, so a link's name does not change the title.
UnicodeString forms::ExecutablePath() {
  std::string path(4096, '\0');
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) return {};
  path.resize(static_cast<std::size_t>(length));
  return Utf8ToUnicode(path);
}

std::string forms::LoadResourceText(std::string_view name) {
  const std::optional<std::string_view> bytes = FindEmbeddedResource(name);
  if (!bytes) throw Exception(Utf8ToUnicode("The program has no resource named " + std::string(name)));
  return std::string(*bytes);
}
