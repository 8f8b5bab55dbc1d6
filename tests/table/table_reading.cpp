#include "table_reading.h"

#include <gtest/gtest.h>

#include <memory>

#include "table/open_table.h"

Rows TableRows(const std::string& bytes, const TableOptions& options) {
  std::string error;
  const std::unique_ptr<TableFile> file = OpenTableFile(bytes, options, error);
  EXPECT_NE(file, nullptr) << error;
  Rows rows;
  if (!file) return rows;
  const std::unique_ptr<TableReader> reader = file->NewReader();
  TableRow row;
  while (reader->Next(row)) {
    rows.emplace_back();
    for (const TableCell& cell : row) rows.back().push_back(cell.text);
  }
  EXPECT_EQ(reader->Error(), "");
  return rows;
}

std::string EntryData(ZipReader& zip, std::string_view name) {
  std::string data;
  std::string error;
  const ZipEntry* entry = zip.Find(name);
  EXPECT_NE(entry, nullptr) << name;
  if (entry != nullptr) {
    EXPECT_TRUE(zip.Read(*entry, data, error)) << error;
  }
  return data;
}

std::string EntryData(const std::string& zipBytes, std::string_view name) {
  ZipReader zip;
  std::string error;
  EXPECT_TRUE(zip.Open(zipBytes, error)) << error;
  return EntryData(zip, name);
}
