#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <string>

#include "table/text/legacy_codec.h"

namespace {

class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (cd_ != kNone) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool Opened() const { return cd_ != kNone; }

  // Converts `in` onto the end of `out`, a piece at a time through a small buffer: only what is
  // written is touched, so room the caller reserved for the worst case costs no memory.
  // False on an invalid or cut-off sequence, with `in` at it.
  bool Convert(std::string_view& in, std::string& out) {
    char piece[size_t{1} << 14];
    char* input = const_cast<char*>(in.data());  // iconv's signature; it never writes there
    size_t inputLeft = in.size();
    bool ok = true;
    while (true) {
      char* output = piece;
      size_t outputLeft = sizeof piece;
      const size_t result = iconv(cd_, &input, &inputLeft, &output, &outputLeft);
      out.append(piece, static_cast<size_t>(output - piece));
      if (result != static_cast<size_t>(-1)) break;
      if (errno != E2BIG) {
        ok = false;
        break;
      }
    }
    in.remove_prefix(in.size() - inputLeft);
    return ok;
  }

 private:
  static inline const iconv_t kNone = reinterpret_cast<iconv_t>(-1);
  iconv_t cd_;
};

size_t Utf8SequenceLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

std::string LegacyEncodingName() { return "GB18030"; }

bool LegacyCodecAvailable() {
  static const bool available = Converter("UTF-8", "GB18030").Opened() && Converter("GB18030", "UTF-8").Opened();
  return available;
}

bool DecodeLegacy(std::string_view bytes, std::string& utf8, size_t& errorOffset) {
  Converter converter("UTF-8", "GB18030");
  std::string_view rest = bytes;
  if (converter.Opened() && converter.Convert(rest, utf8)) return true;
  errorOffset = bytes.size() - rest.size();
  return false;
}

bool DecodeGb18030(std::string_view bytes, std::string& utf8, size_t& errorOffset) {
  return DecodeLegacy(bytes, utf8, errorOffset);  // the legacy encoding is GB18030 here
}

void AppendLegacy(std::string& out, std::string_view utf8) {
  Converter converter("GB18030", "UTF-8");
  std::string_view rest = utf8;
  // GB18030 has bytes for every character, but the C library may lack some (a few private-use
  // ones whose codes a newer edition of the standard gave to others): those become '?'.
  while (!converter.Opened() || !converter.Convert(rest, out)) {
    if (rest.empty()) return;
    out += '?';
    rest.remove_prefix(std::min(rest.size(), Utf8SequenceLength(static_cast<unsigned char>(rest.front()))));
  }
}
