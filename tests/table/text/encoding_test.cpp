/*
 * Checks how text is recognised, named, encoded and decoded, for UTF-8, both UTF-16 byte orders
 * and the legacy encoding. Expected bytes are written as hex, built by Hex and mostly compared
 * through AsHex, so a failure prints readable bytes. DecodeGb18030 and EncodeGb18030 reach a
 * GB18030 converter directly, while DecodeText and AppendEncoded reach it only where the legacy
 * encoding is GB18030. Tests of it therefore ask up to three questions in order: is there a
 * converter, does it have all of GB18030 or only GBK, and is it the platform's legacy encoding.
 */
#include "table/text/encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "table/text/legacy_codec.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// Bytes written as hex pairs, spaces between groups ignored.
std::string Hex(std::string_view hex) {
  std::string bytes;
  // The first digit of a pair waits here, and -1 means none is waiting. An odd digit at the end is
  // dropped, so digits must come in pairs.
  int high = -1;
  for (const char c : hex) {
    if (c == ' ') continue;
    // Setting bit 0x20 makes a letter lower case, so 'D' and 'd' both give 13. Nothing else is
    // checked: the input must be hex digits and spaces.
    const int value = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
    if (high < 0) {
      high = value;
    } else {
      // For "d1", 13 << 4 | 1 gives the byte 0xd1.
      bytes += static_cast<char>(high << 4 | value);
      high = -1;
    }
  }
  return bytes;
}

std::string AsHex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (const char c : bytes) {
    if (!hex.empty()) hex += ' ';
    // Where char is signed, 0xd1 is negative and would index before the table, hence the cast
    // before the shift and the mask.
    hex += kDigits[static_cast<unsigned char>(c) >> 4];
    hex += kDigits[static_cast<unsigned char>(c) & 0xF];
  }
  return hex;
}

// Turns a decoder's byte offset into a line number from 1 by counting the line breaks before it.
// In "a\n\n" followed by 0x81 the bad byte is at offset 3, so the result is 3. A line break at the
// offset itself isn't counted, and the offset must not exceed the size.
int LineOf(std::string_view bytes, size_t offset) {
  int line = 1;
  for (size_t i = 0; i < offset; ++i) line += bytes[i] == '\n';
  return line;
}

// GB18030 itself, whatever the platform's legacy encoding: on Windows that is the user's ANSI
// code page, so its tests name the code page. Wine has no GB18030 code page, only GBK (936),
// which gives the same bytes for every character here but the euro sign and four-byte codes:
// cases with those are skipped there.
#ifdef _WIN32
unsigned TestCodePage() { return IsValidCodePage(kGb18030CodePage) ? kGb18030CodePage : 936; }
#endif

// False only when TestCodePage fell back to 936. Off Windows it is always true and says nothing
// about whether the C library has a converter: tests ask LegacyCodecAvailable for that first.
bool HasGb18030() {
#ifdef _WIN32
  return TestCodePage() == kGb18030CodePage;
#else
  return true;
#endif
}

// A C library without its conversion modules (a cross-architecture root under qemu-user) has no
// GB18030 at all; the program says so rather than decode.
constexpr const char* kNoConverter = "this system's C library has no GB18030 converter";

// Shown when a test stops partway: what GBK shares with GB18030 has already been checked by then.
constexpr const char* kNoGb18030 = "this system has no GB18030 code page (Wine): GBK tested instead";

// Names the code page on Windows, so the result doesn't hang on the user's ANSI code page.
// errorOffset is read by the tests as a byte position in the input, not in the UTF-8.
bool DecodeGb18030(std::string_view bytes, std::string& utf8, size_t& errorOffset) {
#ifdef _WIN32
  return DecodeCodePage(bytes, TestCodePage(), utf8, errorOffset);
#else
  return DecodeLegacy(bytes, utf8, errorOffset);
#endif
}

// Starts from an empty string, so the result holds just the encoded bytes. That AppendEncoded
// keeps what was there before is tested separately, with a leading "x".
std::string EncodeGb18030(std::string_view utf8) {
  std::string out;
#ifdef _WIN32
  AppendCodePage(out, utf8, TestCodePage());
#else
  AppendLegacy(out, utf8);
#endif
  return out;
}

// Guards the checks that go through TextEncoding::kLegacy, whose bytes are those of GB18030 only
// when this holds.
bool LegacyIsGb18030() { return LegacyEncodingName() == "GB18030"; }

// Lets a failed comparison print an encoding's name instead of a number. The "?" is for a value
// that none of the cases lists.
const char* NameOf(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::kUtf8: return "UTF-8";
    case TextEncoding::kUtf16Le: return "UTF-16LE";
    case TextEncoding::kUtf16Be: return "UTF-16BE";
    case TextEncoding::kLegacy: return "legacy";
  }
  return "?";
}

struct DetectCase {
  const char* name;
  std::string bytes;
  TextForm form;
};

// A mark decides the encoding even when what follows is incomplete, as with the odd-length
// UTF-16LE. Without one, a single flaw in the UTF-8 makes the text legacy: e58f lacks its third
// byte, c0af spells '/' in two bytes, eda080 is U+D800 and f4908080 is U+110000. The 37 letters
// fill four stretches of eight and leave the bad byte inside the fifth.
TEST(DetectTextForm, ByteOrderMarksThenValidUtf8ThenLegacy) {
  const std::vector<DetectCase> cases = {
      {"empty", "", {TextEncoding::kUtf8, false}},
      {"ASCII", "exam,target\n50,60\n", {TextEncoding::kUtf8, false}},
      {"Chinese UTF-8", "学号,姓名\n", {TextEncoding::kUtf8, false}},
      {"UTF-8 BOM", Hex("efbbbf") + "exam\n", {TextEncoding::kUtf8, true}},
      {"UTF-8 BOM alone", Hex("efbbbf"), {TextEncoding::kUtf8, true}},
      {"UTF-16LE BOM", Hex("fffe 6500 7800"), {TextEncoding::kUtf16Le, true}},
      {"UTF-16BE BOM", Hex("feff 0065 0078"), {TextEncoding::kUtf16Be, true}},
      {"UTF-16LE BOM, odd length", Hex("fffe 65"), {TextEncoding::kUtf16Le, true}},
      {"GBK 学号", Hex("d1a7 bac5 2c 35 30 0a"), {TextEncoding::kLegacy, false}},
      {"UTF-8 cut off at the end", Hex("e5ada6 e58f"), {TextEncoding::kLegacy, false}},
      {"overlong slash", Hex("c0af"), {TextEncoding::kLegacy, false}},
      {"encoded surrogate", Hex("eda080"), {TextEncoding::kLegacy, false}},
      {"past U+10FFFF", Hex("f4908080"), {TextEncoding::kLegacy, false}},
      // Past the eight-byte stretches of ASCII the check skips over.
      {"one bad byte after long ASCII", std::string(37, 'a') + Hex("ff") + std::string(20, 'b'),
       {TextEncoding::kLegacy, false}},
      {"UTF-16 without a BOM reads as UTF-8 (NULs are ASCII)", Hex("6500 7800"), {TextEncoding::kUtf8, false}},
  };
  for (const DetectCase& c : cases) {
    const TextForm form = DetectTextForm(c.bytes);
    // Wrapping one side in std::string makes this compare the names' characters; two const char*
    // would be compared as pointers.
    EXPECT_EQ(NameOf(form.encoding), std::string(NameOf(c.form.encoding))) << c.name;
    EXPECT_EQ(form.byteOrderMark, c.form.byteOrderMark) << c.name;
  }
}

// Only letter case is forgiven: a missing hyphen, a trailing space or an empty name gives nullopt.
// Plain "UTF-16" means little-endian, and GBK and gb18030 both name the legacy encoding.
TEST(TextEncodingNamed, KnownNamesInAnyCase) {
  const std::vector<std::pair<std::string, std::optional<TextEncoding>>> cases = {
      {"utf-8", TextEncoding::kUtf8},       {"UTF-8", TextEncoding::kUtf8},
      {"utf-16le", TextEncoding::kUtf16Le}, {"UTF-16", TextEncoding::kUtf16Le},
      {"Utf-16BE", TextEncoding::kUtf16Be}, {"gb18030", TextEncoding::kLegacy},
      {"GBK", TextEncoding::kLegacy},       {"utf8", std::nullopt},
      {"latin1", std::nullopt},             {"", std::nullopt},
      {"utf-8 ", std::nullopt},             {"gb2312", std::nullopt},
  };
  for (const auto& [name, encoding] : cases) EXPECT_EQ(TextEncodingNamed(name), encoding) << name;
}

TEST(ByteOrderMark, OfEachEncoding) {
  EXPECT_EQ(AsHex(ByteOrderMark(TextEncoding::kUtf8)), "ef bb bf");
  EXPECT_EQ(AsHex(ByteOrderMark(TextEncoding::kUtf16Le)), "ff fe");
  EXPECT_EQ(AsHex(ByteOrderMark(TextEncoding::kUtf16Be)), "fe ff");
  // The legacy encoding has no mark, so putting this in front of such text adds nothing.
  EXPECT_EQ(ByteOrderMark(TextEncoding::kLegacy), "");
}

// A class table's header in Chinese, a CRLF, the euro sign (two bytes in GB18030, not GBK's
// one) and U+20000 (four bytes in GB18030, a surrogate pair in UTF-16). The expected bytes were
// made by the iconv command.
constexpr std::string_view kChineseHeader = "学号,姓名,卷面成绩,缺考,缓考\r\n";
// Must begin with exactly kChineseHeader, because its GB18030 bytes below are the header's bytes
// with the last line's added.
constexpr std::string_view kChineseText = "学号,姓名,卷面成绩,缺考,缓考\r\n€,𠀀\n";
// Every character here has the same bytes in GBK, so the header can be tested even where only code
// page 936 exists.
const std::string kChineseHeaderGb18030 = Hex("d1a7bac52cd0d5c3fb2cbeedc3e6b3c9bca82cc8b1bfbc2cbbbabfbc0d0a");

// The added bytes are a2e3 for the euro sign, 2c, 95328236 for U+20000 and 0a. It must stay below
// the header's bytes: globals in one source file are initialised in the order they are defined.
const std::string kChineseTextGb18030 = kChineseHeaderGb18030 + Hex("a2e32c953282360a");

struct EncodedCase {
  TextEncoding encoding;
  std::string bytes;
};

// kChineseText in each Unicode encoding, without a mark, shared by the encoding and decoding tests
// and built on the first call. U+20000 shows the surrogate arithmetic: less 0x10000 it leaves
// 0x10000, whose upper ten bits are 0x40 and lower ten 0, giving d840 dc00, or 40d8 00dc in
// little-endian.
const std::vector<EncodedCase>& ChineseTextInUnicode() {
  static const std::vector<EncodedCase> cases = {
      {TextEncoding::kUtf8,
       Hex("e5ada6e58fb72ce5a793e5908d2ce58db7e99da2e68890e7bba92ce7bcbae880832ce7bc93e880830d0a"
           "e282ac2cf0a080800a")},
      {TextEncoding::kUtf16Le,
       Hex("665bf7532c00d3590d542c00775362971062e97e2c003a7f03802c00137f03800d000a00"
           "ac202c0040d800dc0a00")},
      {TextEncoding::kUtf16Be,
       Hex("5b6653f7002c59d3540d002c5377976262107ee9002c7f3a8003002c7f138003000d000a"
           "20ac002cd840dc00000a")},
  };
  return cases;
}

TEST(AppendEncoded, UnicodeTheSameBytesOnEveryPlatform) {
  for (const EncodedCase& c : ChineseTextInUnicode()) {
    std::string out = "x";  // appended to, never replaced
    AppendEncoded(out, kChineseText, c.encoding);
    EXPECT_EQ(AsHex(out), AsHex("x" + c.bytes)) << NameOf(c.encoding);
  }
}

// The ends of the four-byte ranges (U+0080, U+FFFF, U+10FFFF), a two-byte Latin letter and the
// ideographic space, whose code the browser's decoder also reads from another two bytes.
constexpr std::string_view kRangeEnds = "\u0080\uFFFF\U0010FFFF\u00E9\u3000";
// One group for each character of kRangeEnds, in the same order.
const std::string kRangeEndsGb18030 = Hex("81308130 8431a439 e3329a35 a8a6 a1a1");

TEST(AppendEncoded, Gb18030TheSameBytesOnEveryPlatform) {
  if (!LegacyCodecAvailable()) GTEST_SKIP() << kNoConverter;
  // The header comes before the GB18030 check because GBK can encode it too; the two texts after
  // that check contain four-byte codes, which GBK lacks.
  EXPECT_EQ(AsHex(EncodeGb18030(kChineseHeader)), AsHex(kChineseHeaderGb18030));
  if (!HasGb18030()) GTEST_SKIP() << kNoGb18030;
  EXPECT_EQ(AsHex(EncodeGb18030(kChineseText)), AsHex(kChineseTextGb18030));
  EXPECT_EQ(AsHex(EncodeGb18030(kRangeEnds)), AsHex(kRangeEndsGb18030));
  // Returns rather than skips, since the codec itself has been tested by now and only the route
  // through AppendEncoded is left out.
  if (!LegacyIsGb18030()) return;
  std::string out = "x";
  AppendEncoded(out, kChineseText, TextEncoding::kLegacy);
  EXPECT_EQ(AsHex(out), AsHex("x" + kChineseTextGb18030));
}

// Each text is decoded bare, then with its mark, and must give the same UTF-8 both times, with no
// trace of the mark.
TEST(DecodeText, UnicodeWithAndWithoutItsByteOrderMark) {
  for (const EncodedCase& c : ChineseTextInUnicode()) {
    const DecodedText plain = DecodeText(c.bytes, {c.encoding, false});
    EXPECT_EQ(plain.error, "") << NameOf(c.encoding);
    EXPECT_EQ(plain.utf8, kChineseText) << NameOf(c.encoding);
    const std::string withBom = std::string(ByteOrderMark(c.encoding)) + c.bytes;
    const DecodedText marked = DecodeText(withBom, {c.encoding, true});
    EXPECT_EQ(marked.error, "") << NameOf(c.encoding);
    EXPECT_EQ(marked.utf8, kChineseText) << NameOf(c.encoding);
    // Detection is tried only on the marked bytes, as UTF-16 isn't recognised without its mark.
    const TextForm detected = DetectTextForm(withBom);
    EXPECT_TRUE(detected.encoding == c.encoding && detected.byteOrderMark) << NameOf(c.encoding);
  }
}

TEST(DecodeText, Gb18030) {
  if (!LegacyCodecAvailable()) GTEST_SKIP() << kNoConverter;
  std::string header;
  size_t errorOffset = 0;
  // Stops the test on failure, since comparing the text would then say nothing more. Each decode
  // gets its own string, so no result can be mixed with an earlier one.
  ASSERT_TRUE(DecodeGb18030(kChineseHeaderGb18030, header, errorOffset)) << "at " << errorOffset;
  EXPECT_EQ(header, kChineseHeader);
  if (!HasGb18030()) GTEST_SKIP() << kNoGb18030;
  std::string text;
  ASSERT_TRUE(DecodeGb18030(kChineseTextGb18030, text, errorOffset)) << "at " << errorOffset;
  EXPECT_EQ(text, kChineseText);
  std::string ends;
  ASSERT_TRUE(DecodeGb18030(kRangeEndsGb18030, ends, errorOffset)) << "at " << errorOffset;
  EXPECT_EQ(AsHex(ends), AsHex(kRangeEnds));
  // The first two bytes, d1 a7, happen to form a valid UTF-8 character; ba, the third, can't start
  // one, so the text is taken as legacy.
  EXPECT_EQ(DetectTextForm(kChineseTextGb18030).encoding, TextEncoding::kLegacy);
  if (!LegacyIsGb18030()) return;
  const DecodedText decoded = DecodeText(kChineseTextGb18030, {TextEncoding::kLegacy, false});
  EXPECT_EQ(decoded.error, "");
  EXPECT_EQ(decoded.utf8, kChineseText);
}

TEST(DecodeText, AByteOrderMarkIsSkippedOnlyWhenTheFormHasOne) {
  const std::string marked = Hex("efbbbf") + "a";
  EXPECT_EQ(DecodeText(marked, {TextEncoding::kUtf8, true}).utf8, "a");
  // A mark the form doesn't announce is kept as the character U+FEFF instead of being dropped.
  EXPECT_EQ(DecodeText(marked, {TextEncoding::kUtf8, false}).utf8, "\uFEFFa");
  // The flag alone removes nothing: with no mark at the start, the first character must survive.
  EXPECT_EQ(DecodeText("a", {TextEncoding::kUtf8, true}).utf8, "a");
  EXPECT_EQ(DecodeText(Hex("fffe 6100"), {TextEncoding::kUtf16Le, true}).utf8, "a");
  EXPECT_EQ(DecodeText(Hex("fffe 6100"), {TextEncoding::kUtf16Le, false}).utf8, "\uFEFFa");
  EXPECT_EQ(DecodeText(Hex("0061"), {TextEncoding::kUtf16Be, true}).utf8, "a");
  EXPECT_EQ(DecodeText("", {TextEncoding::kUtf16Be, true}).utf8, "");
  // No converter is asked for first here, so empty legacy text must decode without an error even
  // on a system that has none.
  EXPECT_EQ(DecodeText("", {TextEncoding::kLegacy, false}).error, "");
}

struct ErrorCase {
  const char* name;
  std::string bytes;
  TextForm form;
  std::string error;
};

TEST(DecodeText, InvalidTextIsAnErrorNamingTheLineOfTheFirstBadByte) {
  const std::vector<ErrorCase> cases = {
      {"UTF-8 cut off", "a\nb\n" + Hex("e5ad"), {TextEncoding::kUtf8, false}, "line 3: invalid UTF-8"},
      {"UTF-8 stray byte", Hex("ff") + "\n\n", {TextEncoding::kUtf8, false}, "line 1: invalid UTF-8"},
      {"UTF-8 cut off before a line break", "x\n" + Hex("e5ad") + "\nz", {TextEncoding::kUtf8, false},
       "line 2: invalid UTF-8"},
      {"UTF-8 overlong after a BOM", Hex("efbbbf") + "x\n" + Hex("c0af"), {TextEncoding::kUtf8, true},
       "line 2: invalid UTF-8"},
      {"UTF-8 encoded surrogate", "\n\n\n" + Hex("eda080"), {TextEncoding::kUtf8, false}, "line 4: invalid UTF-8"},
      {"UTF-16LE lone high surrogate", Hex("6100 0a00 6200 0a00 00d8 6300"), {TextEncoding::kUtf16Le, false},
       "line 3: invalid UTF-16: a lone surrogate"},
      {"UTF-16LE lone low surrogate", Hex("fffe 00dc 0a00"), {TextEncoding::kUtf16Le, true},
       "line 1: invalid UTF-16: a lone surrogate"},
      {"UTF-16BE high surrogate at the end", Hex("000a d840"), {TextEncoding::kUtf16Be, false},
       "line 2: invalid UTF-16: a lone surrogate"},
      {"UTF-16BE surrogates the wrong way round", Hex("dc00 d800"), {TextEncoding::kUtf16Be, false},
       "line 1: invalid UTF-16: a lone surrogate"},
      {"UTF-16LE odd byte count", Hex("fffe 6100 0a00 0a00 62"), {TextEncoding::kUtf16Le, true},
       "line 3: invalid UTF-16: an odd number of bytes"},
      // Whichever comes first: the surrogate.
      {"UTF-16BE lone surrogate, then an odd byte", Hex("d800 000a 00"), {TextEncoding::kUtf16Be, false},
       "line 1: invalid UTF-16: a lone surrogate"},
  };
  for (const ErrorCase& c : cases) {
    const DecodedText decoded = DecodeText(c.bytes, c.form);
    EXPECT_EQ(decoded.error, c.error) << c.name;
    // A failed decode gives no text at all, not even the valid part before the bad byte.
    EXPECT_EQ(decoded.utf8, "") << c.name;
  }
}

// Holds the line rather than the whole message, because the converters report an offset and only
// DecodeText words the error.
struct LegacyErrorCase {
  const char* name;
  std::string bytes;
  int line;
  bool gbkHasIt = false;  // valid in GBK, so tested only where GB18030 is
};

TEST(DecodeText, InvalidGb18030IsAnErrorNamingItsLine) {
  if (!LegacyCodecAvailable()) GTEST_SKIP() << kNoConverter;
  const std::vector<LegacyErrorCase> cases = {
      {"lead byte, then a space", Hex("d1a7bac50a") + "50\n" + Hex("8120") + "x\n", 3},
      {"cut off at the end", "a\n\n" + Hex("81"), 3},
      {"four-byte code cut off", "\n" + Hex("953282"), 2},
      {"0xFF", Hex("ff") + "\n", 1},
      {"four-byte code past U+10FFFF", "a\nb\n" + Hex("fe39fe39"), 3},
      {"lead byte before a line break", "a\n" + Hex("d1") + "\nb", 2},
      // Windows' GBK reads it as the euro sign, as browsers do; GB18030 has no such code.
      {"0x80, GBK's euro sign", "a\n" + Hex("d1a7 80 bac5"), 2, true},
      {"0x80 after a four-byte code", Hex("95328236 80"), 1, true},
  };
  for (const LegacyErrorCase& c : cases) {
    // Under GBK these bytes would decode, and the assertion that they don't would fail.
    if (c.gbkHasIt && !HasGb18030()) continue;
    std::string utf8;
    size_t errorOffset = 0;
    ASSERT_FALSE(DecodeGb18030(c.bytes, utf8, errorOffset)) << c.name;
    // Compares lines, not offsets, so a converter may point at either byte of a bad pair as long
    // as both are on the same line.
    EXPECT_EQ(LineOf(c.bytes, errorOffset), c.line) << c.name;
    if (!LegacyIsGb18030()) continue;
    const DecodedText decoded = DecodeText(c.bytes, {TextEncoding::kLegacy, false});
    EXPECT_EQ(decoded.error, "line " + std::to_string(c.line) + ": invalid GB18030") << c.name;
    EXPECT_EQ(decoded.utf8, "") << c.name;
  }
}

// Tables larger than the blocks some platforms decode in: every line decoded, and a bad byte
// late in the table found on its own line.
TEST(DecodeText, LargeGb18030TableAcrossBlocks) {
  if (!LegacyCodecAvailable()) GTEST_SKIP() << kNoConverter;
  // With GB18030 a row is 4 + 7 + 6 + 2 = 19 bytes and mixes one-, two- and four-byte codes, so a
  // cut at a fixed size can fall inside a character. The GBK row swaps the last field for two
  // characters it has, making 17 bytes.
  const std::string row = Hex("d1a7bac5") + ",12345," + (HasGb18030() ? Hex("a2e3 95328236") : Hex("bbbabfbc")) + "\r\n";
  const std::string rowText = HasGb18030() ? "学号,12345,€𠀀\r\n" : "学号,12345,缓考\r\n";
  constexpr int kRows = 40000;  // about 800 KB
  std::string bytes;
  std::string text;
  for (int i = 0; i < kRows; ++i) {
    bytes += row;
    text += rowText;
  }
  std::string utf8;
  size_t errorOffset = 0;
  ASSERT_TRUE(DecodeGb18030(bytes, utf8, errorOffset));
  // EXPECT_TRUE rather than EXPECT_EQ, which would print both tables in full on a mismatch.
  EXPECT_TRUE(utf8 == text);
  EXPECT_TRUE(EncodeGb18030(text) == bytes);

  for (const int badLine : {1, 13797, 13798, 30000, kRows}) {
    std::string bad = bytes;
    // Bytes 0 to 3 are the first field and 4 is the comma, so this overwrites the digit '1'. The
    // size and the line breaks stay as they were, which keeps the expected line number right.
    bad[(badLine - 1) * row.size() + 5] = '\xFF';  // in the field after the first comma
    // The string still holds the whole table from the successful decode above.
    utf8.clear();
    ASSERT_FALSE(DecodeGb18030(bad, utf8, errorOffset)) << badLine;
    EXPECT_EQ(LineOf(bad, errorOffset), badLine);
  }
}

// Other platforms' legacy encoding is GB18030; a Windows with another ANSI code page writes
// what its code page has and '?' for the rest.
TEST(AppendEncoded, LegacyIsThePlatformsEncoding) {
  if (!LegacyCodecAvailable()) GTEST_SKIP() << kNoConverter;
  std::string out;
  AppendEncoded(out, "a学€", TextEncoding::kLegacy);
#ifdef _WIN32
  std::string expected;
  // The expected bytes depend on the machine's ANSI code page, so they are computed here and not
  // written out.
  AppendCodePage(expected, "a学€", LegacyCodePage());
  EXPECT_EQ(AsHex(out), AsHex(expected));
  std::string western;
  AppendCodePage(western, "a学€∞", 1252);
  // The second character isn't in code page 1252 and becomes 3f, a question mark; the euro sign is
  // there as the single byte 80.
  EXPECT_EQ(AsHex(western), "61 3f 80 3f");  // no best fit: ∞ is not an 8
  std::string decoded;
  size_t errorOffset = 0;
  EXPECT_TRUE(DecodeCodePage(Hex("61 80"), 1252, decoded, errorOffset));
  EXPECT_EQ(decoded, "a€");
#else
  // 61 is the letter, d1 a7 the Chinese character and a2 e3 the euro sign.
  EXPECT_EQ(AsHex(out), "61 d1 a7 a2 e3");
#endif
}

}  // namespace
