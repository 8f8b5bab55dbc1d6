#include "forms/web/dropped_files.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <map>
#include <new>
#include <string>
#include <utility>

#include "forms/web/file_accept.h"
#include "messages/language_choice.h"
#include "messages/translate.h"

namespace forms::web {
namespace {

// Files being read in, by the number JavaScript knows them by. A map's elements stay where
// they are, so the address of their bytes holds until they are taken.
std::map<int, std::string>& Reading() {
  static std::map<int, std::string> reading;
  return reading;
}

val JsDroppedFiles() { return val::module_property("formsDroppedFiles"); }

}  // namespace

// A real button, reached by Tab and pressed by Enter or Space, that opens the hidden input's picker.
val ListenForDroppedFiles(DomEventSink& sink, int code) {
  val area = CreateElement("div", "forms-open-files");
  val button = CreateElement("button", "forms-open-files-button");
  button.set("type", std::string("button"));
  val input = CreateElement("input", "");
  input.set("type", std::string("file"));
  input.set("multiple", true);
  input.set("hidden", true);
  input.set("tabIndex", -1);
  area.call<void>("append", button, input);
  LabelOpenFiles(area);
  JsDroppedFiles().call<void>("listen", input, FileAcceptList(kClassTableFilter), reinterpret_cast<std::uintptr_t>(&sink),
                            code, button);
  return area;
}

void LabelOpenFiles(val area) {
  val button = area["firstChild"];
  button.set("textContent", std::string(Translate("open a class table")));
  button.set("lang", LanguageTag(UserLanguage()));
}

void ChooseFiles(const std::string& accept, DomEventSink& sink, int code, int cancelled) {
  JsDroppedFiles().call<void>("choose", accept, reinterpret_cast<std::uintptr_t>(&sink), code, cancelled);
}

DroppedFiles TakeDroppedFiles() {
  const val taken = JsDroppedFiles().call<val>("take");
  DroppedFiles files;
  const int count = taken["length"].as<int>();
  for (int i = 0; i < count; ++i) {
    const val file = taken[i];
    std::string readError = file["error"].as<std::string>();
    std::string bytes;
    if (const auto reading = Reading().find(file["id"].as<int>()); reading != Reading().end()) {
      if (readError.empty()) bytes = std::move(reading->second);
      Reading().erase(reading);
    }
    files.push_back(FileReadIn(FromJsString(file["name"]), std::move(bytes), std::move(readError)));
  }
  return files;
}

}  // namespace forms::web

// Room in the module for a file of `size` bytes, for JavaScript to fill: its number, or 0 when
// there is not that much memory.
extern "C" EMSCRIPTEN_KEEPALIVE int forms_web_reserve_file(double size) {
  static int lastId = 0;
  if (!(size >= 0 && size <= static_cast<double>(std::string().max_size()))) return 0;
  try {
    forms::web::Reading().emplace(++lastId, std::string(static_cast<size_t>(size), '\0'));
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return lastId;
}

extern "C" EMSCRIPTEN_KEEPALIVE char* forms_web_file_bytes(int id) { return forms::web::Reading().at(id).data(); }

extern "C" EMSCRIPTEN_KEEPALIVE void forms_web_release_file(int id) { forms::web::Reading().erase(id); }
