// The page's side of what the program asks of its platform: its own name and its resources.

#include <emscripten/emscripten.h>

#include <string>

#include "forms/backend.h"
#include "forms/resources/embedded_resources.h"
#include "forms/resources/resource_text.h"
#include "runtime/exceptions.h"

namespace {

// Plain JavaScript rather than embind: the application object asks for its title while static
// objects are constructed, before embind has registered its types.
EM_JS(int, forms_web_script_path_size, (), { return lengthBytesUTF8(Module['formsWeb'].scriptPath()) + 1; });
EM_JS(void, forms_web_script_path, (char* buffer, int size), {
  stringToUTF8(Module['formsWeb'].scriptPath(), buffer, size);
});

}  // namespace

// The module's address stands for the executable's path: /ScoreHelper.js gives the title
// Scorehelper, as ScoreHelper.exe does.
UnicodeString forms::ExecutablePath() {
  std::string path(static_cast<std::size_t>(forms_web_script_path_size()), '\0');
  forms_web_script_path(path.data(), static_cast<int>(path.size()));
  path.resize(path.find('\0'));
  return Utf8ToUnicode(path);
}

// A page is opened, not started with arguments: its address is no command line.
std::vector<UnicodeString> forms::CommandLineArguments() { return {}; }

std::string forms::LoadResourceText(std::string_view name) {
  const std::optional<std::string_view> bytes = FindEmbeddedResource(name);
  if (!bytes) throw Exception(Utf8ToUnicode("The program has no resource named " + std::string(name)));
  return std::string(*bytes);
}
