#include "table/xlsx_shared_strings.h"

#include "table/xlsx_package.h"
#include "table/xml_reader.h"

namespace {

class SharedStringsEvents final : public XmlEvents {
 public:
  explicit SharedStringsEvents(XlsxSharedStrings& strings) : strings_(strings) {}

  void StartElement(std::string_view name, std::span<const XmlAttribute>) override {
    if (name == "si") {
      strings_.Begin();
      inString_ = true;
    } else if (name == "rPh") {
      ++inPhonetic_;
    } else if (name == "t") {
      inText_ = inString_ && inPhonetic_ == 0;
    }
  }
  void EndElement(std::string_view name) override {
    if (name == "si") inString_ = false;
    if (name == "rPh" && inPhonetic_ > 0) --inPhonetic_;
    if (name == "t") inText_ = false;
  }
  void Characters(std::string_view text) override {
    if (inText_) strings_.Append(text);
  }

 private:
  XlsxSharedStrings& strings_;
  bool inString_ = false;
  bool inText_ = false;
  int inPhonetic_ = 0;
};

}  // namespace

bool ReadSharedStrings(std::string_view path, std::string_view xml, XlsxSharedStrings& strings, std::string& error) {
  strings = {};
  SharedStringsEvents events(strings);
  return ParseXlsxPart(path, xml, events, error);
}
