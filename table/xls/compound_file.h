#pragma once
// The workbook stream of an Office 97-2003 compound file (.xls). The bytes come from anyone: every
// sector index is bounded, every chain at most the file's sectors long and met once, and no field
// read past the structure that holds it.

#include <string>
#include <string_view>

// Why the workbook can't be had from `bytes`, as a short phrase ("its directory is damaged"), or
// empty with `stream` set to the bytes of the stream named Workbook or Book (in any case; Workbook
// where both are). Empty with `stream` empty when the file is whole but holds no such stream (a
// Word document, say). Refused: a file of 2 GiB or more; a header, FAT (through the DIFAT),
// directory, mini FAT or stream whose sectors break off, leave the file or come twice; a directory
// entry's name longer than its 64-byte field or odd; an empty workbook stream.
std::string ReadWorkbookStream(std::string_view bytes, std::string& stream);

// Whether `bytes` are a whole compound file holding an EncryptionInfo and an EncryptedPackage
// stream: an Office Open XML document (an .xlsx, say) protected by a password.
bool HoldsEncryptedPackage(std::string_view bytes);
