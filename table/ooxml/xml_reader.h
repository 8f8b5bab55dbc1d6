#pragma once
// XML documents from workbooks, parsed by expat a piece at a time. A document type declaration is
// refused outright, so no entity is ever declared, expanded or fetched (no billion laughs, no
// external entities). Names come as local names, prefixes dropped: a workbook's parts are read
// by the names of their one vocabulary, whichever prefix (or none) a writer gave it, and
// transitional and strict Office Open XML, whose namespaces differ, read alike. Namespace
// declarations are not reported as attributes.

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>

struct XmlAttribute {
  std::string_view name;  // local name
  std::string_view value;
};

class XmlEvents {
 public:
  virtual ~XmlEvents() = default;
  virtual void StartElement(std::string_view name, std::span<const XmlAttribute> attributes) = 0;
  virtual void EndElement(std::string_view name) = 0;
  // Character data, possibly in several calls for one text.
  virtual void Characters(std::string_view /*text*/) {}
};

// The value of the attribute of that local name, or an empty view whose data() is null.
std::string_view XmlAttributeValue(std::span<const XmlAttribute> attributes, std::string_view name);

class XmlReader {
 public:
  enum class Status { kDone, kSuspended, kError };

  // Reads `document`, which must outlive the reader, and calls `events`.
  XmlReader(std::string_view document, XmlEvents& events);
  ~XmlReader();
  XmlReader(const XmlReader&) = delete;
  XmlReader& operator=(const XmlReader&) = delete;

  // Parses on until the document's end, an error, or a callback's Suspend(); after a
  // suspension the next Parse() goes on from there. Error() says what was wrong, one line.
  Status Parse();
  // From a callback: Parse() returns kSuspended after this event.
  void Suspend();
  // From a callback: stops with this error.
  void Fail(std::string message);
  const std::string& Error() const;
  // The same, saying it is in the workbook's part `part`.
  std::string ErrorIn(std::string_view part) const;

  // From a callback: where the current event's bytes start in the document, and their length
  // (0 for the end of an empty-element tag such as <row/>).
  size_t EventOffset() const;
  size_t EventLength() const;
  // How much of the document has been handed to the parser.
  size_t Offset() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};
