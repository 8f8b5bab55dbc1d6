/*
 * Finds a workbook's worksheets, shared strings and styles by following the relationships in the
 * zip. ReadXlsxPackage goes from the package's root relationships to the workbook part, then
 * through that part's own relationships to the paths of the rest. Two small event handlers collect
 * what the XML says, and ResolveTarget turns targets into zip paths. The functions that find, read
 * and parse a single part are shared with other readers, and failures come back as false or null
 * with `error` set.
 */
#include "table/xlsx/package.h"

#include <map>
#include <utility>

#include "messages/translate.h"
#include "runtime/message_text.h"
#include "table/ooxml/xml_reader.h"

namespace {

constexpr std::string_view kDefaultWorkbook = "xl/workbook.xml";

struct Relationship {
  std::string type;  // its last segment: "worksheet", "styles", ...
  std::string target;
};

// Collects relationships by id; a repeated id keeps the last one read. External targets lie
// outside the zip and are passed over.
class RelationshipsEvents final : public XmlEvents {
 public:
  void StartElement(std::string_view name, std::span<const XmlAttribute> attributes) override {
    if (name != "Relationship" || XmlAttributeValue(attributes, "TargetMode") == "External") return;
    std::string_view type = XmlAttributeValue(attributes, "Type");
    // Keeping just the last segment makes the type independent of the namespace before it:
    // ".../relationships/styles" becomes "styles". Without a slash, rfind gives npos, npos + 1
    // wraps to 0, and the whole type is kept.
    type = type.substr(type.rfind('/') + 1);
    relationships[std::string(XmlAttributeValue(attributes, "Id"))] = {
        std::string(type), std::string(XmlAttributeValue(attributes, "Target"))};
  }
  void EndElement(std::string_view) override {}

  std::map<std::string, Relationship> relationships;
};

class WorkbookEvents final : public XmlEvents {
 public:
  void StartElement(std::string_view name, std::span<const XmlAttribute> attributes) override {
    if (name == "sheet") {
      // The id is the one that leads to the sheet's relationship, not its sheetId. The vector
      // keeps the order of the workbook's list, which a map would lose.
      sheets.push_back({std::string(XmlAttributeValue(attributes, "name")), std::string(XmlAttributeValue(attributes, "id"))});
    }
  }
  void EndElement(std::string_view) override {}

  std::vector<std::pair<std::string, std::string>> sheets;  // name, relationship id
};

// The directory `path` is in, with its slash: "xl/" for "xl/workbook.xml".
std::string_view DirectoryOf(std::string_view path) { return path.substr(0, path.rfind('/') + 1); }

// A relationship's target as a path in the zip: relative to the part's directory unless it
// starts with '/', ".." segments resolved; empty when it leaves the package.
std::string ResolveTarget(std::string_view directory, std::string_view target) {
  // From "xl/", the target "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml" and
  // "../a/./b.xml" gives "a/b.xml". The segments are views into `joined`, which must stay
  // unchanged until the path is put together.
  std::string joined = target.starts_with('/') ? std::string(target.substr(1)) : std::string(directory) + std::string(target);
  std::vector<std::string_view> segments;
  std::string_view rest = joined;
  while (!rest.empty()) {
    const size_t slash = rest.find('/');
    const std::string_view segment = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    if (segment == "..") {
      // With nothing left to go up from, the target points above the root of the zip: from "xl/",
      // "../../b.xml" ends here.
      if (segments.empty()) return {};
      segments.pop_back();
    } else if (!segment.empty() && segment != ".") {
      segments.push_back(segment);
    }
  }
  std::string path;
  for (const std::string_view segment : segments) {
    if (!path.empty()) path += '/';
    path += segment;
  }
  return path;
}

// The part's relationships, empty when it has none.
bool ReadRelationships(ZipReader& zip, std::string_view part, std::map<std::string, Relationship>& out,
                       std::string& error) {
  // For "xl/workbook.xml" this is "xl/_rels/workbook.xml.rels"; for the empty part name, which
  // stands for the package itself, it is "_rels/.rels".
  const std::string path = std::string(DirectoryOf(part)) + "_rels/" + std::string(part.substr(part.rfind('/') + 1)) + ".rels";
  // A part need not have relationships, so their absence is a success and leaves `out` as it was.
  if (zip.Find(path) == nullptr) return true;
  std::string xml;
  if (!ReadXlsxPart(zip, path, xml, error)) return false;
  RelationshipsEvents events;
  if (!ParseXlsxPart(path, xml, events, error)) return false;
  out = std::move(events.relationships);
  return true;
}

}  // namespace

bool LooksLikeWorkbook(const ZipReader& zip) { return zip.Find(kDefaultWorkbook) != nullptr; }

const ZipEntry* FindXlsxPart(const ZipReader& zip, std::string_view path, std::string& error) {
  const ZipEntry* entry = zip.Find(path);
  if (entry == nullptr) error = FillIn(Translate("it has no part %1"), {QuotedOnOneLine(path)});
  return entry;
}

bool ReadXlsxPart(ZipReader& zip, std::string_view path, std::string& xml, std::string& error) {
  const ZipEntry* entry = FindXlsxPart(zip, path, error);
  return entry != nullptr && zip.Read(*entry, xml, error);
}

// Handlers given to this must not suspend the reader: any status but kDone, a pause included, is
// returned as a failure.
bool ParseXlsxPart(std::string_view path, std::string_view xml, XmlEvents& events, std::string& error) {
  XmlReader reader(xml, events);
  if (reader.Parse() == XmlReader::Status::kDone) return true;
  error = reader.ErrorIn(path);
  return false;
}

// Starts by resetting `package`, so nothing of an earlier read stays in it. On failure it may be
// partly filled and is not to be used.
bool ReadXlsxPackage(ZipReader& zip, XlsxPackage& package, std::string& error) {
  package = {};
  package.workbookPath = kDefaultWorkbook;
  std::map<std::string, Relationship> root;
  if (!ReadRelationships(zip, "", root, error)) return false;
  for (const auto& [id, relationship] : root) {
    if (relationship.type == "officeDocument") {
      // The usual path set above stays in force unless the relationship leads to a part that is in
      // the zip, so a wrong target alone doesn't stop the reading.
      if (std::string path = ResolveTarget("", relationship.target); zip.Find(path) != nullptr) {
        package.workbookPath = std::move(path);
      }
    }
  }
  std::string xml;
  if (!ReadXlsxPart(zip, package.workbookPath, xml, error)) return false;
  WorkbookEvents workbook;
  if (!ParseXlsxPart(package.workbookPath, xml, workbook, error)) return false;
  std::map<std::string, Relationship> relationships;
  if (!ReadRelationships(zip, package.workbookPath, relationships, error)) return false;
  const std::string_view directory = DirectoryOf(package.workbookPath);
  for (const auto& [id, relationship] : relationships) {
    if (relationship.type == "sharedStrings") package.sharedStringsPath = ResolveTarget(directory, relationship.target);
    if (relationship.type == "styles") package.stylesPath = ResolveTarget(directory, relationship.target);
  }
  for (const auto& [name, id] : workbook.sheets) {
    const auto found = relationships.find(id);
    // Listed sheets of another type, such as chart sheets, and those whose id has no relationship
    // are left out without an error.
    if (found == relationships.end() || found->second.type != "worksheet") continue;
    std::string path = ResolveTarget(directory, found->second.target);
    // A worksheet whose part is absent fails the whole read, rather than being dropped unnoticed
    // from the list.
    if (zip.Find(path) == nullptr) {
      error = FillIn(Translate("the sheet %1 has no part %2"), {QuotedOnOneLine(name), QuotedOnOneLine(path)});
      return false;
    }
    package.sheets.push_back({name, std::move(path)});
  }
  if (package.sheets.empty()) {
    error = Translate("it has no worksheet");
    return false;
  }
  // Both parts are optional. A path that leads nowhere is cleared, so callers can take a path that
  // isn't empty as one found in the zip.
  if (zip.Find(package.sharedStringsPath) == nullptr) package.sharedStringsPath.clear();
  if (zip.Find(package.stylesPath) == nullptr) package.stylesPath.clear();
  return true;
}
