#pragma once
// A look at an Excel 97-2003 workbook's compound file before FreeXL opens it. FreeXL 1.0.6 trusts
// the file: it reads past a directory entry's name field as its length claims, loses a mini
// stream whose sectors break off, and fills as many cells as a sheet's dimension claims (up to
// 256 MiB a sheet) before any of its cells can be counted here. This walks the same structures
// the way FreeXL will, every index bounded and every chain at most the file's sectors long, and
// reads no cell's value.

#include <cstddef>
#include <string>
#include <string_view>

// Why FreeXL must not be given `bytes`, as a short phrase ("its directory is damaged"), or empty
// when it may: a compound file under 2 GiB whose header, FAT (through the DIFAT), directory,
// mini stream and workbook stream are whole, each sector within the file and in one chain only,
// no directory entry's name longer than its 64-byte field or odd, and whose sheets' cells, as
// FreeXL will count them (a dimension record's rows times columns, else the last row and column
// with a cell), are at most `maxCells` in all. A file FreeXL finds no workbook in passes, to be
// refused by FreeXL itself; so does a workbook stream that doesn't start as BIFF5 or BIFF8 does.
std::string CheckCompoundFile(std::string_view bytes, size_t maxCells);
// The same, and when it passes with a workbook found, `workbook` its stream's bytes as FreeXL
// reads them (else empty).
std::string CheckCompoundFile(std::string_view bytes, size_t maxCells, std::string& workbook);
