/*
 * Prepares a styles part for a workbook without one: picks a free name and id, takes the XML and
 * style indices from NewStylesPart, and enters the part in the workbook's relationships and the
 * package's content types. The results are left in `added` for the caller to write.
 */
#include "table/xlsx/styles_part_added.h"

namespace {

// `element` added as the root's last child, in the root's prefix; false when `xml` has no end tag.
bool AddBeforeRootEnd(std::string& xml, std::string_view element) {
  // The last end tag in the XML is taken as the root's, so the new element lands after its other
  // children.
  const size_t end = xml.rfind("</");
  if (end == std::string::npos) return false;
  const size_t close = xml.find('>', end);
  if (close == std::string::npos) return false;
  const std::string_view name = std::string_view(xml).substr(end + 2, close - end - 2);
  const size_t colon = name.find(':');
  const std::string prefix = colon == std::string_view::npos ? std::string() : std::string(name.substr(0, colon + 1));
  xml.insert(end, "<" + prefix + std::string(element));
  return true;
}

// The first name "stem.xml", "stem1.xml", ... that no entry of the zip has.
std::string FreeName(const ZipReader& zip, const std::string& directory, const std::string& stem) {
  std::string name = stem + ".xml";
  for (int n = 1; zip.Find(directory + name) != nullptr; ++n) name = stem + std::to_string(n) + ".xml";
  return name;
}

}  // namespace

bool AddStylesPart(ZipReader& zip, const XlsxPackage& package, XlsxStylesPartAdded& added, std::string& error) {
  const std::string& workbook = package.workbookPath;
  // xl/workbook.xml gives xl/; with no slash, npos + 1 wraps to 0 and the directory is empty.
  const std::string directory = workbook.substr(0, workbook.rfind('/') + 1);
  const std::string name = FreeName(zip, directory, "styles");
  added.path = directory + name;
  added.xml = NewStylesPart(added.styles);
  added.relationshipsPath = directory + "_rels/" + workbook.substr(workbook.rfind('/') + 1) + ".rels";
  if (!ReadXlsxPart(zip, added.relationshipsPath, added.relationshipsXml, error) ||
      !ReadXlsxPart(zip, "[Content_Types].xml", added.contentTypesXml, error)) {
    return false;
  }
  std::string id = "rIdStyles";
  // The search includes the quotes, so a longer id such as rIdStyles12 doesn't count as
  // rIdStyles1.
  for (int n = 1; added.relationshipsXml.find("\"" + id + "\"") != std::string::npos; ++n) id = "rIdStyles" + std::to_string(n);
  // The relationship's target is relative to the workbook's directory, hence the bare name, while
  // the content type needs the path from the package's root.
  const bool named =
      AddBeforeRootEnd(added.relationshipsXml,
                       "Relationship Id=\"" + id +
                           "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"" +
                           name + "\"/>") &&
      AddBeforeRootEnd(added.contentTypesXml,
                       "Override PartName=\"/" + added.path +
                           "\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>");
  return named;
}
