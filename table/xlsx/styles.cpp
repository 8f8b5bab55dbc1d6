#include "table/xlsx/styles.h"

#include <charconv>
#include <map>

#include "table/xlsx/package.h"
#include "messages/translate.h"
#include "runtime/message_text.h"
#include "table/ooxml/number_format.h"
#include "table/ooxml/xml_reader.h"

namespace {

// A number attribute's value; -1 when it holds none.
int NumberOf(std::string_view text) {
  int value = -1;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

class StylesEvents final : public XmlEvents {
 public:
  StylesEvents(XlsxStyles& styles, XmlReader*& reader) : styles_(styles), reader_(reader) {}

  void StartElement(std::string_view name, std::span<const XmlAttribute> attributes) override {
    ++depth_;
    if (name == "numFmt") {
      codes_[NumberOf(XmlAttributeValue(attributes, "numFmtId"))] = XmlAttributeValue(attributes, "formatCode");
    } else if (name == "cellXfs" && !styles_.cellStylesTagBegin) {
      cellStylesDepth_ = depth_;
      styles_.cellStylesTagBegin = reader_->EventOffset();
      styles_.cellStylesTagLength = reader_->EventLength();
    } else if (name == "xf" && cellStylesDepth_ != 0 && depth_ == cellStylesDepth_ + 1) {
      // Cell styles are counted as spreadsheets count them: the list's own children.
      const int id = NumberOf(XmlAttributeValue(attributes, "numFmtId"));
      const auto code = codes_.find(id);
      styles_.timeStyles.push_back(code != codes_.end() ? IsTimeFormatCode(code->second) : IsBuiltInTimeFormat(id));
      ++styles_.cellStyleCount;
    }
  }
  void EndElement(std::string_view /*name*/) override {
    if (depth_-- == cellStylesDepth_) {
      cellStylesDepth_ = 0;
      // An empty-element <cellXfs/> has no end tag to add before.
      if (reader_->EventLength() > 0) styles_.cellStylesEnd = reader_->EventOffset();
    }
  }

 private:
  XlsxStyles& styles_;
  XmlReader*& reader_;
  std::map<int, std::string> codes_;
  int depth_ = 0;
  int cellStylesDepth_ = 0;  // of <cellXfs> while in it
};

}  // namespace

bool ReadXlsxStyles(std::string_view path, std::string_view xml, XlsxStyles& styles, std::string& error) {
  styles = {};
  XmlReader* reader = nullptr;
  StylesEvents events(styles, reader);
  XmlReader parser(xml, events);
  reader = &parser;
  if (parser.Parse() == XmlReader::Status::kDone) return true;
  error = parser.ErrorIn(path);
  return false;
}

std::optional<size_t> AddTwoDecimalStyle(std::string_view xml, const XlsxStyles& styles, std::string& out) {
  if (!styles.cellStylesEnd || !styles.cellStylesTagBegin) return std::nullopt;
  const size_t tagBegin = *styles.cellStylesTagBegin;
  const std::string_view tag = xml.substr(tagBegin, styles.cellStylesTagLength);
  const size_t countName = tag.find("count=");
  out.assign(xml.substr(0, tagBegin));
  if (countName != std::string_view::npos && countName + 7 <= tag.size()) {
    const char quote = tag[countName + 6];
    const size_t valueBegin = countName + 7;
    const size_t valueEnd = tag.find(quote, valueBegin);
    if (valueEnd == std::string_view::npos) return std::nullopt;
    out += tag.substr(0, valueBegin);
    out += std::to_string(styles.cellStyleCount + 1);
    out += tag.substr(valueEnd);
  } else {
    out += tag;
  }
  const size_t afterTag = tagBegin + tag.size();
  out += xml.substr(afterTag, *styles.cellStylesEnd - afterTag);
  // In the list's own namespace prefix, if it has one. Number format 2 is Excel's built-in 0.00.
  const std::string_view qualified = tag.substr(1, tag.find_first_of(" \t\r\n/>") - 1);
  const size_t colon = qualified.find(':');
  out += '<';
  if (colon != std::string_view::npos) out += qualified.substr(0, colon + 1);
  out += R"(xf numFmtId="2" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>)";
  out += xml.substr(*styles.cellStylesEnd);
  return styles.cellStyleCount;
}
