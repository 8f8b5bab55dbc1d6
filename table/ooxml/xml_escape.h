#pragma once
// Text written into a workbook's XML.

#include <string>
#include <string_view>

enum class XmlEscaping {
  // Character data added to a sheet's own XML: markup characters as references, and carriage
  // returns, which a parser would read as line feeds; everything else as it is, so a cell's text
  // reads back as its sheet shows it.
  kCharacterData,
  // Any text of a workbook made whole, character data or an attribute's value: quotes, tabs and
  // line feeds as references too, which no parser normalises; control characters XML can't hold
  // as OOXML's escapes (_x0001_), as Excel writes them, and so a text that looks like an escape
  // has its underscore escaped.
  kWorkbookText,
};

// `text` (UTF-8) appended to `out`, escaped as `how` says.
void AppendXmlEscaped(std::string& out, std::string_view text, XmlEscaping how);
