/*
 * Checks that ReadFileText hands back a file's bytes unchanged, CRLF included, and reports a
 * failure in the error field with the text left empty.
 */
#include "runtime/input_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// A dropped file may be named "-"; it is that file, never standard input.
TEST(ReadFileText, ReadsAFileNamedDash) {
  const std::filesystem::path before = std::filesystem::current_path();
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "score-helper-read-file-text";
  std::filesystem::create_directories(folder);
  std::filesystem::current_path(folder);
  std::ofstream("-", std::ios::binary) << "exam\r\n50\r\n";
  const InputText input = ReadFileText("-");
  // The working directory belongs to the whole process, so it is put back before the folder is
  // removed and before any expectation runs.
  std::filesystem::current_path(before);
  std::filesystem::remove_all(folder);
  EXPECT_EQ(input.error, "");
  EXPECT_EQ(input.text, "exam\r\n50\r\n");
}

TEST(ReadFileText, NamesTheFileItCouldNotRead) {
  const InputText input = ReadFileText("no-such-folder/class.csv");
  EXPECT_EQ(input.text, "");
  EXPECT_NE(input.error.find("cannot read 'no-such-folder/class.csv': "), std::string::npos) << input.error;
}

}  // namespace
