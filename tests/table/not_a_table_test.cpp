#include "table/not_a_table.h"

#include <gtest/gtest.h>

#include <string>

#include "messages/translate.h"
#include "table/ooxml/zip_archive.h"
#include "table/table_job.h"
#include "workbook_builder.h"

namespace {

using namespace std::string_literals;

std::string Zip(std::initializer_list<std::pair<const char*, const char*>> entries) {
  std::string bytes;
  ZipWriter zip([&bytes](std::string_view piece) { bytes += piece; });
  for (const auto& [name, data] : entries) zip.Add(name, data);
  zip.Finish();
  return bytes;
}

// A compound file's directory as far as its names go: the 512-byte header, then entries whose
// names are UTF-16LE.
// The DOS header of a Windows program, pointing to its PE signature.
std::string WindowsProgram() {
  std::string program = "MZ\x90\0\x03\0\0\0"s + std::string(52, '\0') + "\x40\0\0\0"s;
  return program + "PE\0\0\x4C\x01"s + std::string(18, '\0');
}

std::string CompoundFile(std::u16string_view stream) {
  std::string bytes = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"s + std::string(504, '\0');
  for (const std::u16string_view name : {std::u16string_view(u"Root Entry"), stream}) {
    std::string entry(128, '\0');
    for (size_t i = 0; i < name.size(); ++i) entry[2 * i] = static_cast<char>(name[i]);
    bytes += entry;
  }
  return bytes;
}

struct Case {
  const char* name;
  std::string bytes;
  const char* reason;  // empty: left to the readers
};

TEST(NotATable, FilesOfAnotherKindSayWhatTheyAre) {
  const std::string pdf = "this is a PDF document, not a class table";
  const std::string image = "this is an image, not a class table";
  const std::string word = "this is a Word document, not a class table";
  const std::string archive = "this is an archive with no workbook in it, not a class table";
  const std::string program = "this is a program, not a class table";
  const Case cases[] = {
      {"PDF", "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n1 0 obj\n", pdf.c_str()},
      {"PNG", "\x89PNG\r\n\x1A\n\0\0\0\rIHDR"s, image.c_str()},
      {"JPEG", "\xFF\xD8\xFF\xE0\0\x10JFIF\0"s, image.c_str()},
      {"GIF", "GIF89a\x01\0\x01\0"s, image.c_str()},
      {"BMP", "BM\x1A\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x01\0\0\0\x01\0\0\0"s, image.c_str()},
      {"WebP", "RIFF\x24\0\0\0WEBPVP8 "s, image.c_str()},
      {".docx", Zip({{"[Content_Types].xml", "<Types/>"}, {"word/document.xml", "<w:document/>"}}), word.c_str()},
      {".doc", CompoundFile(u"WordDocument"), word.c_str()},
      {"a zip of other things", Zip({{"notes.txt", "hello"}}), archive.c_str()},
      {"7z", "7z\xBC\xAF\x27\x1C\0\x04"s, archive.c_str()},
      {"rar", "Rar!\x1A\x07\x01\0"s, archive.c_str()},
      {"gzip", "\x1F\x8B\x08\0\0\0\0\0"s, archive.c_str()},
      {"a Windows program", WindowsProgram(), program.c_str()},
      {"an ELF program", "\x7F" "ELF\x02\x01\x01\0"s, program.c_str()},
      // Tables whose first bytes look alike are left to the readers.
      {"a workbook", MakeWorkbook({}), ""},
      {"an .xls", CompoundFile(u"Workbook"), ""},
      {"a table that starts with BM", "BMI,exam\n20,50\n", ""},
      {"a table that starts with MZ", "MZ,exam\n1,50\n", ""},
      // Found by fuzzing: as long as a program's header, with zero bytes in it, but no PE signature.
      {"a table that starts with MZ and holds zero bytes", "MZme,exam,target\n\"Doe\x01"s + std::string(50, '\0') + ",55,60\n", ""},
      {"a table that starts with RIFF", "RIFF,exam\n1,50\n", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NotATableReason(c.bytes), c.reason) << c.name;
    if (*c.reason != '\0') {
      // The job says so, in one line, and writes nothing.
      std::string output;
      const TableResult result = ScoreTable(c.bytes, {}, [&output](std::string_view piece) { output += piece; });
      EXPECT_EQ(result.error, c.reason) << c.name;
      EXPECT_EQ(output, "") << c.name;
    }
  }
  SetUserLanguage("zh_CN");
  EXPECT_EQ(NotATableReason("%PDF-1.4"), "这是 PDF 文档，不是成绩表");
  EXPECT_EQ(NotATableReason("GIF87a"), "这是图片，不是成绩表");
  EXPECT_EQ(NotATableReason(CompoundFile(u"WordDocument")), "这是 Word 文档，不是成绩表");
  EXPECT_EQ(NotATableReason("\x1F\x8B"), "这是压缩包，其中没有工作簿，不是成绩表");
  EXPECT_EQ(NotATableReason("\x7F" "ELF"), "这是程序文件，不是成绩表");
  SetUserLanguage("en");
}

// A text with no columns, none of which could hold exam scores, is no class table: nothing to
// choose a column from.
TEST(NotATable, ATextWithoutColumnsIsNoClassTable) {
  const std::string none = "no class table found: the text has no columns, and none holds exam scores";
  for (const char* text : {"hello world\n", "hello world", "成绩说明\n本学期期末考试安排见教务处通知。\n", "name\nBob\nAmy\n"}) {
    const TableCheck check = CheckTable(text, {});
    EXPECT_EQ(check.error, none) << text;
    EXPECT_TRUE(check.examColumnChoices.empty()) << text;
  }
  // One column of scores may still be picked as the exam's; two columns always may.
  EXPECT_EQ(CheckTable("score\n50\n60\n", {}).examColumnChoices, (std::vector<std::string>{"score"}));
  EXPECT_EQ(CheckTable("name,note\nBob,x\n", {}).examColumnChoices, (std::vector<std::string>{"name", "note"}));
  SetUserLanguage("zh_CN");
  EXPECT_EQ(CheckTable("hello world\n", {}).error, "没有找到成绩表：文本没有分列，也没有一列是卷面成绩");
  SetUserLanguage("en");
}

}  // namespace
