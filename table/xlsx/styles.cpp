#include "table/xlsx/styles.h"

#include <algorithm>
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
    if (depth_ == 1) {
      styles_.sheetTagBegin = reader_->EventOffset();
      styles_.sheetTagLength = reader_->EventLength();
    } else if (depth_ == 2) {
      if (name == "fonts" || name == "fills" || name == "borders" || name == "cellStyleXfs") styles_.hasFormats = true;
      const bool follows = name == "cellStyles" || name == "dxfs" || name == "tableStyles" || name == "colors" || name == "extLst";
      if (follows && !styles_.listPlace) styles_.listPlace = reader_->EventOffset();
    }
    if (name == "numFmt") {
      codes_[NumberOf(XmlAttributeValue(attributes, "numFmtId"))] = XmlAttributeValue(attributes, "formatCode");
    } else if (name == "cellXfs" && cellStylesDepth_ == 0) {
      cellStylesDepth_ = depth_;
      styles_.cellStyleLists.push_back({reader_->EventOffset(), reader_->EventLength(), std::nullopt, 0});
    } else if (name == "xf" && cellStylesDepth_ != 0 && depth_ == cellStylesDepth_ + 1) {
      // Cell styles are counted as spreadsheets count them: the list's own children.
      ++styles_.cellStyleLists.back().count;
      if (styles_.cellStyleLists.size() > 1) return;
      const int id = NumberOf(XmlAttributeValue(attributes, "numFmtId"));
      const auto code = codes_.find(id);
      styles_.timeStyles.push_back(code != codes_.end() ? IsTimeFormatCode(code->second) : IsBuiltInTimeFormat(id));
      ++styles_.cellStyleCount;
    }
  }
  void EndElement(std::string_view /*name*/) override {
    // An empty element has no end tag to add before.
    if (depth_ == 1) {
      if (reader_->EventLength() == 0) {
        styles_.sheetEmpty = true;
      } else if (!styles_.listPlace) {
        styles_.listPlace = reader_->EventOffset();
      }
    }
    if (depth_-- == cellStylesDepth_) {
      cellStylesDepth_ = 0;
      if (reader_->EventLength() > 0) styles_.cellStyleLists.back().end = reader_->EventOffset();
    }
  }

 private:
  XlsxStyles& styles_;
  XmlReader*& reader_;
  std::map<int, std::string> codes_;
  int depth_ = 0;
  int cellStylesDepth_ = 0;  // of <cellXfs> while in it
};

// Number format 2 is Excel's built-in 0.00, 0 its general.
constexpr std::string_view kTwoDecimalXf = R"(<xf numFmtId="2" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>)";
constexpr std::string_view kGeneralXf = R"(<xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>)";
// What an xf refers to, for a part that has none of it.
constexpr std::string_view kFormats =
    R"(<fonts count="1"><font><sz val="11"/><name val="Calibri"/></font></fonts>)"
    R"(<fills count="2"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill></fills>)"
    R"(<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>)"
    R"(<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>)";

// Our own fragment with every element in `prefix` ("x:"), the namespace prefix of the part.
std::string Prefixed(std::string_view xml, std::string_view prefix) {
  std::string out;
  for (size_t i = 0; i < xml.size(); ++i) {
    out += xml[i];
    if (xml[i] != '<') continue;
    if (i + 1 < xml.size() && xml[i + 1] == '/') out += xml[++i];
    out += prefix;
  }
  return out;
}

// A start tag's namespace prefix with its colon, or empty.
std::string_view PrefixOf(std::string_view tag) {
  const std::string_view qualified = tag.substr(1, tag.find_first_of(" \t\r\n/>") - 1);
  const size_t colon = qualified.find(':');
  return colon == std::string_view::npos ? std::string_view() : qualified.substr(0, colon + 1);
}

// The list's start tag with its count made `count`; nullopt when its count can't be read.
std::optional<std::string> WithCount(std::string_view tag, size_t count) {
  const size_t countName = tag.find("count=");
  if (countName == std::string_view::npos || countName + 7 > tag.size()) return std::string(tag);
  const char quote = tag[countName + 6];
  const size_t valueBegin = countName + 7;
  const size_t valueEnd = tag.find(quote, valueBegin);
  if (valueEnd == std::string_view::npos) return std::nullopt;
  return std::string(tag.substr(0, valueBegin)) + std::to_string(count) + std::string(tag.substr(valueEnd));
}

// The added styles of a workbook whose lists hold `count` cell styles. With none, the general
// style comes first, as the style of every cell without one.
XlsxAddedStyles AddedAfter(size_t count) { return count == 0 ? XlsxAddedStyles{1, 0} : XlsxAddedStyles{count, count + 1}; }

// The xf elements from index `from` to the added styles' end.
std::string AddedXfs(size_t from, const XlsxAddedStyles& added) {
  std::string out;
  const size_t end = std::max(added.twoDecimal, added.general) + 1;
  for (size_t i = from; i < end; ++i) out += i == added.twoDecimal ? kTwoDecimalXf : kGeneralXf;
  return out;
}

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

std::optional<XlsxAddedStyles> AddCellStyles(std::string_view xml, const XlsxStyles& styles, std::string& out) {
  out.clear();
  if (styles.cellStyleLists.empty()) {
    if (!styles.sheetTagBegin) return std::nullopt;
    const std::string_view sheetTag = xml.substr(*styles.sheetTagBegin, styles.sheetTagLength);
    const std::string_view prefix = PrefixOf(sheetTag);
    const XlsxAddedStyles added = AddedAfter(0);
    std::string list = Prefixed(kFormats, prefix);
    if (!styles.sheetEmpty && styles.hasFormats) list.clear();
    list += Prefixed("<cellXfs count=\"2\">" + AddedXfs(0, added) + "</cellXfs>", prefix);
    if (styles.sheetEmpty) {
      // "<styleSheet .../>" opened up to take the list.
      const size_t slash = sheetTag.rfind('/');
      out.assign(xml.substr(0, *styles.sheetTagBegin));
      out += sheetTag.substr(0, slash);
      out += '>';
      out += list;
      out += "</" + std::string(prefix) + "styleSheet>";
      out += xml.substr(*styles.sheetTagBegin + sheetTag.size());
      return added;
    }
    if (!styles.listPlace) return std::nullopt;
    out.assign(xml.substr(0, *styles.listPlace));
    out += list;
    out += xml.substr(*styles.listPlace);
    return added;
  }

  // Every list gets the styles at the same indices, the shorter ones filled up to them.
  size_t count = 0;
  for (const XlsxCellStyleList& list : styles.cellStyleLists) count = std::max(count, list.count);
  const XlsxAddedStyles added = AddedAfter(count);
  size_t copied = 0;
  for (const XlsxCellStyleList& list : styles.cellStyleLists) {
    const std::string_view tag = xml.substr(list.tagBegin, list.tagLength);
    const std::string_view prefix = PrefixOf(tag);
    const std::optional<std::string> counted = WithCount(tag, std::max(added.twoDecimal, added.general) + 1);
    if (!counted) return std::nullopt;
    out += xml.substr(copied, list.tagBegin - copied);
    const std::string xfs = Prefixed(AddedXfs(list.count, added), prefix);
    if (!list.end) {
      // "<cellXfs/>" opened up to take them.
      out += counted->substr(0, counted->rfind('/'));
      out += '>';
      out += xfs;
      out += "</" + std::string(prefix) + "cellXfs>";
      copied = list.tagBegin + tag.size();
      continue;
    }
    out += *counted;
    const size_t afterTag = list.tagBegin + tag.size();
    out += xml.substr(afterTag, *list.end - afterTag);
    out += xfs;
    copied = *list.end;
  }
  out += xml.substr(copied);
  return added;
}

std::string NewStylesPart(XlsxAddedStyles& added) {
  added = AddedAfter(0);
  return std::string(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)") + "\n" +
         R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)" + std::string(kFormats) +
         R"(<cellXfs count="2">)" + AddedXfs(0, added) + "</cellXfs>" +
         R"(<cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles></styleSheet>)";
}
