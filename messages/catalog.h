#pragma once
// The catalogs compiled in from resources/po/ (messages/make_catalog.py writes them).

#include <span>
#include <string_view>

struct CatalogEntry {
  std::string_view id;    // the English text in the code
  std::string_view text;  // its translation; a plural entry's forms joined by '\0'
};

struct Catalog {
  std::string_view language;            // the .po file's name: "en", "zh_CN"
  std::span<const CatalogEntry> entries;  // sorted by id, byte by byte
  unsigned long (*plural)(unsigned long n);  // which of a plural entry's forms goes with n
};

extern const std::span<const Catalog> kCatalogs;
