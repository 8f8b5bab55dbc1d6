#pragma once
// Small Excel workbooks for tests, record by record: BIFF8 or BIFF5 workbook streams, and the
// compound file that holds one.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace biff_builder {

std::string Le(uint64_t value, int width);
std::string Record(uint16_t type, std::string_view data);

inline constexpr uint16_t kBiff8 = 0x0600, kBiff5 = 0x0500;

// A BOF of `version` for a substream of `kind`: 0x0005 globals, 0x0010 a worksheet, 0x0020 a chart.
std::string Bof(uint16_t version, uint16_t kind);
std::string Eof();

// Cell records, BIFF8 and BIFF5 alike but for their strings.
std::string Number(uint16_t row, uint16_t column, uint16_t xf, double value);
std::string Rk(uint16_t row, uint16_t column, uint16_t xf, uint32_t rk);
std::string Formula(uint16_t row, uint16_t column, uint16_t xf, const std::string& result);
std::string NumberResult(double value);
// A result that is no number: its kind (0 text, 1 boolean, 2 error, 3 empty text) and value byte.
std::string OtherResult(uint8_t kind, uint8_t value);
std::string BoolErr(uint16_t row, uint16_t column, uint8_t value, bool error);
std::string LabelSst(uint16_t row, uint16_t column, uint32_t index);

// A BIFF8 string as records hold it: the count (`countBytes` wide), the flags byte (0x01 wide
// characters, 0x04 a phonetic block, 0x08 rich-text runs), their sizes, then `characters` as given.
std::string Biff8Text(uint16_t count, int countBytes, uint8_t flags, const std::string& characters,
                      uint16_t runs = 0, uint32_t phonetic = 0);
std::string Label8(uint16_t row, uint16_t column, const std::string& latin1);
// A BIFF5 string: its count of bytes (1 or 2 of them), then the bytes.
std::string Text5(const std::string& bytes, int countBytes);

struct SheetSpec {
  std::string name;     // BIFF8: Latin-1; BIFF5: in the workbook's code page
  std::string records;  // between its BOF and EOF
  uint8_t state = 0;    // 0 visible, 1 hidden
  uint8_t type = 0;     // 0 worksheet, 2 chart
};

// BOF, `globals`, a BOUNDSHEET for each sheet, EOF, then each sheet's BOF, records and EOF.
std::string WorkbookStream(uint16_t version, const std::string& globals, const std::vector<SheetSpec>& sheets);

// A compound file of 512-byte sectors holding `stream` under `name` (in its mini stream when it
// is shorter than 4096 bytes, as office suites keep it).
// `secondName`, when given, names an empty second stream.
std::string CompoundFile(std::string_view stream, std::u16string_view name = u"Workbook", std::u16string_view secondName = u"");

}  // namespace biff_builder
