#include "forms/web/dropped_files.h"

#include <cstdint>
#include <string>

namespace forms::web {

val ListenForDroppedFiles(DomEventSink& sink, int code) {
  val button = CreateElement("label", "forms-open-files");
  val input = CreateElement("input", "");
  input.set("type", std::string("file"));
  input.set("accept", std::string(".csv,text/csv"));
  input.set("multiple", true);
  input.set("hidden", true);
  button.call<void>("append", std::string("open a class table"), input);
  val::module_property("formsFiles").call<void>("listen", input, reinterpret_cast<std::uintptr_t>(&sink), code);
  return button;
}

std::vector<UnicodeString> TakeDroppedFiles() {
  const val names = val::module_property("formsFiles").call<val>("take");
  std::vector<UnicodeString> fileNames;
  const int count = names["length"].as<int>();
  for (int i = 0; i < count; ++i) fileNames.push_back(FromJsString(names[i]));
  return fileNames;
}

void RemoveDroppedFiles(const std::vector<UnicodeString>& fileNames) {
  for (const UnicodeString& name : fileNames) val::module_property("formsFiles").call<void>("remove", ToJsString(name));
}

}  // namespace forms::web
