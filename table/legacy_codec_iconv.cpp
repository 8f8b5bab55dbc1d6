#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <string>

#include "table/legacy_codec.h"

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

  // Converts `in` onto the end of `out` in one call, more room given when the output fills it.
  // False on an invalid or cut-off sequence, with `in` at it.
  bool Convert(std::string_view& in, std::string& out, size_t room) {
    size_t used = out.size();
    out.resize(used + room);
    char* input = const_cast<char*>(in.data());  // iconv's signature; it never writes there
    size_t inputLeft = in.size();
    bool ok = true;
    while (true) {
      char* output = out.data() + used;
      size_t outputLeft = out.size() - used;
      const size_t result = iconv(cd_, &input, &inputLeft, &output, &outputLeft);
      used = out.size() - outputLeft;
      if (result != static_cast<size_t>(-1)) break;
      if (errno != E2BIG) {
        ok = false;
        break;
      }
      out.resize(out.size() + out.size() / 2 + 16);
    }
    out.resize(used);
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

bool DecodeLegacy(std::string_view bytes, std::string& utf8, size_t& errorOffset) {
  Converter converter("UTF-8", "GB18030");
  std::string_view rest = bytes;
  // A GB18030 character takes at most one and a half times its bytes in UTF-8.
  if (converter.Opened() && converter.Convert(rest, utf8, bytes.size() + bytes.size() / 2 + 4)) return true;
  errorOffset = bytes.size() - rest.size();
  return false;
}

void AppendLegacy(std::string& out, std::string_view utf8) {
  Converter converter("GB18030", "UTF-8");
  std::string_view rest = utf8;
  // GB18030 has bytes for every character, but the C library may lack some (a few private-use
  // ones whose codes a newer edition of the standard gave to others): those become '?'.
  while (!converter.Opened() || !converter.Convert(rest, out, 2 * rest.size() + 4)) {
    if (rest.empty()) return;
    out += '?';
    rest.remove_prefix(std::min(rest.size(), Utf8SequenceLength(static_cast<unsigned char>(rest.front()))));
  }
}
