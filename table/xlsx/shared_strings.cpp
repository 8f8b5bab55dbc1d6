/*
 * Reads the shared strings part into one XlsxSharedStrings, either in steps or in one go.
 * SharedStringsReading owns an event handler that holds the XML reader and pauses it after a given
 * number of strings; ReadSharedStrings runs the same steps to the end. The handler keeps its state
 * between steps, so a pause loses nothing.
 */
#include "table/xlsx/shared_strings.h"

#include <cstdint>

#include "table/xlsx/package.h"
#include "table/ooxml/xml_reader.h"
#include "table/stepping.h"

class SharedStringsReading::Events final : public XmlEvents {
 public:
  Events(std::string_view xml, XlsxSharedStrings& strings) : strings_(strings), reader_(xml, *this) {}

  void StartElement(std::string_view name, std::span<const XmlAttribute>) override {
    if (name == "si") {
      strings_.Begin();
      inString_ = true;
      // The pause comes at the start of a string, before its text. Begin has already run, so what
      // the next step appends still goes to this string.
      if (--left_ == 0) reader_.Suspend();
    } else if (name == "rPh") {
      ++inPhonetic_;
    } else if (name == "t") {
      // The <t> elements of all runs add to the same string, while those inside <rPh>, the
      // phonetic guides, are skipped.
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

  XmlReader::Status Parse(size_t count) {
    left_ = count;
    return reader_.Parse();
  }
  const XmlReader& Reader() const { return reader_; }

 private:
  XlsxSharedStrings& strings_;
  XmlReader reader_;
  size_t left_ = SIZE_MAX;
  bool inString_ = false;
  bool inText_ = false;
  int inPhonetic_ = 0;
};

SharedStringsReading::SharedStringsReading(std::string_view path, std::string_view xml, XlsxSharedStrings& strings)
    : path_(path) {
  strings = {};
  events_ = std::make_unique<Events>(xml, strings);
}

// Defined here because the unique_ptr can destroy Events only where that class is complete.
SharedStringsReading::~SharedStringsReading() = default;

bool SharedStringsReading::Step(size_t count) {
  // After an error the reader is not run again; further calls just return true.
  if (!error_.empty()) return true;
  // A count of 0 is raised to 1: the handler's countdown is unsigned and would wrap around at the
  // first string, reading on without a pause.
  switch (events_->Parse(count == 0 ? 1 : count)) {
    case XmlReader::Status::kSuspended:
      return false;
    case XmlReader::Status::kError:
      error_ = events_->Reader().ErrorIn(path_);
      return true;
    case XmlReader::Status::kDone:
      return true;
  }
  return true;
}

bool ReadSharedStrings(std::string_view path, std::string_view xml, XlsxSharedStrings& strings, std::string& error) {
  SharedStringsReading reading(path, xml, strings);
  RunToEnd(reading);
  if (reading.Error().empty()) return true;
  error = reading.Error();
  return false;
}
