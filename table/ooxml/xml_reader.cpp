/*
 * Feeds an XML document held in memory to expat in pieces and turns expat's C callbacks into calls
 * on an XmlEvents. Parse() drives the work: the static handlers find their State through the
 * user-data pointer, and Finish() turns expat's status into a step. A callback can halt the run
 * with Suspend(), which a later Parse() resumes, or with Fail(), which is final. State keeps the
 * parser, the progress flags and the first error, so Parse() repeats its answer once the document
 * is done or has failed.
 */
#include "table/ooxml/xml_reader.h"

#include <expat.h>

#include <algorithm>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "messages/translate.h"
#include "runtime/message_text.h"

namespace {

// How much of the document expat is given at once: it copies what it is given, so a piece
// at a time keeps its buffer small.
constexpr size_t kPieceSize = size_t{1} << 16;

// Expat's words for what a damaged part shows, in the user's language (the English ones are
// expat's own); the rarer ones as expat has them.
std::string_view ExpatReason(XML_Error code) {
  switch (code) {
    case XML_ERROR_NO_MEMORY: return Translate("out of memory");
    case XML_ERROR_SYNTAX: return Translate("syntax error");
    case XML_ERROR_NO_ELEMENTS: return Translate("no element found");
    case XML_ERROR_INVALID_TOKEN: return Translate("not well-formed (invalid token)");
    case XML_ERROR_UNCLOSED_TOKEN: return Translate("unclosed token");
    case XML_ERROR_PARTIAL_CHAR: return Translate("partial character");
    case XML_ERROR_TAG_MISMATCH: return Translate("mismatched tag");
    case XML_ERROR_DUPLICATE_ATTRIBUTE: return Translate("duplicate attribute");
    case XML_ERROR_JUNK_AFTER_DOC_ELEMENT: return Translate("junk after document element");
    case XML_ERROR_UNDEFINED_ENTITY: return Translate("undefined entity");
    case XML_ERROR_BAD_CHAR_REF: return Translate("reference to invalid character number");
    case XML_ERROR_UNKNOWN_ENCODING: return Translate("unknown encoding");
    case XML_ERROR_INCORRECT_ENCODING: return Translate("encoding specified in XML declaration is incorrect");
    case XML_ERROR_UNCLOSED_CDATA_SECTION: return Translate("unclosed CDATA section");
    case XML_ERROR_UNBOUND_PREFIX: return Translate("unbound prefix");
    case XML_ERROR_XML_DECL: return Translate("XML declaration not well-formed");
    case XML_ERROR_MISPLACED_XML_PI: return Translate("XML or text declaration not at start of entity");
    default: return XML_ErrorString(code);
  }
}

// The parser is created without namespace processing, so names arrive as written: "x:row" and
// "row" both become "row".
std::string_view LocalName(std::string_view name) {
  const size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// "xmlns" and "xmlns:r" match, "xmlnsfoo" does not. The size test comes first so that name[5] is
// read only when it exists.
bool IsNamespaceDeclaration(std::string_view name) { return name.starts_with("xmlns") && (name.size() == 5 || name[5] == ':'); }

}  // namespace

// Dropping prefixes can give two attributes one local name; the first in document order wins.
std::string_view XmlAttributeValue(std::span<const XmlAttribute> attributes, std::string_view name) {
  for (const XmlAttribute& attribute : attributes) {
    if (attribute.name == name) return attribute.value;
  }
  return {};
}

// Expat holds this object's address as user data, so it must stay where it is while the parser
// lives; XmlReader keeps it on the heap.
struct XmlReader::State {
  State(std::string_view document, XmlEvents& events) : document(document), events(events) {
    // An encoding named here overrides the one in the document's XML declaration.
    parser = XML_ParserCreate("UTF-8");
    if (parser == nullptr) throw std::bad_alloc();
    XML_SetUserData(parser, this);
    XML_SetElementHandler(parser, &State::OnStart, &State::OnEnd);
    XML_SetCharacterDataHandler(parser, &State::OnText);
    XML_SetStartDoctypeDeclHandler(parser, &State::OnDoctype);
    XML_SetEntityDeclHandler(parser, &State::OnEntity);
    XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);
  }
  ~State() { XML_ParserFree(parser); }

  static State& Of(void* data) { return *static_cast<State*>(data); }

  static void OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
    State& s = Of(data);
    s.attributes.clear();
    // Expat passes name and value pointers in turn, ended by a null name. The views stored here
    // point into expat's memory and hold only during the callback, so a handler must copy what it
    // keeps.
    for (const XML_Char** a = attributes; *a != nullptr; a += 2) {
      const std::string_view attribute(a[0]);
      if (!IsNamespaceDeclaration(attribute)) s.attributes.push_back({LocalName(attribute), a[1]});
    }
    s.events.StartElement(LocalName(name), s.attributes);
  }
  static void OnEnd(void* data, const XML_Char* name) {
    Of(data).events.EndElement(LocalName(name));
  }
  static void OnText(void* data, const XML_Char* text, int length) {
    Of(data).events.Characters(std::string_view(text, static_cast<size_t>(length)));
  }
  static void OnDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    Of(data).Stop(std::string(Translate("a document type declaration, which workbooks never have")));
  }
  static void OnEntity(void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*, const XML_Char*,
                       const XML_Char*, const XML_Char*) {
    Of(data).Stop(std::string(Translate("an entity declaration, which workbooks never have")));
  }

  void Stop(std::string message) {
    // Expat can still deliver an event after a stop, such as the end of an empty element, so a
    // later failure must not replace the first.
    if (!error.empty()) return;
    Record(std::move(message));
    XML_StopParser(parser, XML_FALSE);
  }

  void Record(std::string message) {
    // The position is read while the parser still stands at the fault. The reason is also kept
    // alone in `why`, so that ErrorIn() can put the part's name before the line.
    line = XML_GetCurrentLineNumber(parser);
    why = std::move(message);
    error = FillIn(Translate("line %1: %2"), {std::to_string(line), why});
  }

  enum class Step { kOk, kSuspended, kError };

  Step Finish(XML_Status status) {
    if (status == XML_STATUS_SUSPENDED) return Step::kSuspended;
    if (status == XML_STATUS_ERROR) {
      // After Stop() expat reports only that parsing was aborted; the message already recorded
      // says why and is kept.
      if (error.empty()) {
        Record(std::string(ExpatReason(XML_GetErrorCode(parser))));
      }
      return Step::kError;
    }
    return Step::kOk;
  }

  XmlReader::Status Report(Step step) {
    suspended = step == Step::kSuspended;
    return suspended ? XmlReader::Status::kSuspended : XmlReader::Status::kError;
  }

  std::string_view document;
  XmlEvents& events;
  XML_Parser parser;
  std::vector<XmlAttribute> attributes;
  size_t given = 0;
  // Remembered across a suspension: if the last piece was already given, a resume that runs
  // through completes the document.
  bool finalGiven = false;
  bool suspended = false;
  bool done = false;
  std::string error;
  XML_Size line = 0;
  std::string why;
};

XmlReader::XmlReader(std::string_view document, XmlEvents& events)
    : state_(std::make_unique<State>(document, events)) {}

XmlReader::~XmlReader() = default;

XmlReader::Status XmlReader::Parse() {
  State& s = *state_;
  if (!s.error.empty()) return Status::kError;
  if (s.done) return Status::kDone;
  if (s.suspended) {
    // Cleared before resuming, because a callback may suspend again during the resume; Report()
    // then sets it anew.
    s.suspended = false;
    if (const auto step = s.Finish(XML_ResumeParser(s.parser)); step != State::Step::kOk) return s.Report(step);
    if (s.finalGiven) s.done = true;
  }
  while (!s.done) {
    // A document of 150,000 bytes goes in as 65,536, 65,536 and 18,928. An empty one still makes
    // one final call with no bytes, from which expat reports that no element was found.
    const size_t piece = std::min(kPieceSize, s.document.size() - s.given);
    const char* const data = s.document.data() + s.given;
    s.given += piece;
    s.finalGiven = s.given == s.document.size();
    const auto step = s.Finish(XML_Parse(s.parser, data, static_cast<int>(piece), s.finalGiven ? XML_TRUE : XML_FALSE));
    if (step != State::Step::kOk) return s.Report(step);
    if (s.finalGiven) s.done = true;
  }
  return Status::kDone;
}

void XmlReader::Suspend() {
  XML_StopParser(state_->parser, XML_TRUE);
}

void XmlReader::Fail(std::string message) { state_->Stop(std::move(message)); }

const std::string& XmlReader::Error() const { return state_->error; }

// Meaningful only after an error: until then the line is 0 and the reason empty.
std::string XmlReader::ErrorIn(std::string_view part) const {
  return FillIn(Translate("%1, line %2: %3"), {QuotedOnOneLine(part), std::to_string(state_->line), state_->why});
}

size_t XmlReader::EventOffset() const { return static_cast<size_t>(XML_GetCurrentByteIndex(state_->parser)); }

size_t XmlReader::EventLength() const { return static_cast<size_t>(XML_GetCurrentByteCount(state_->parser)); }

// Counts bytes given, not parsed, so during a callback it can be ahead of EventOffset() by up to a
// piece.
size_t XmlReader::Offset() const { return state_->given; }
