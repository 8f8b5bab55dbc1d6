#pragma once
// A parsed form description: a tree of objects, each with its properties in the order written.
// Every element remembers its line (from 1) for error messages.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/unicode_string.h"

namespace forms {

struct DescriptionValue {
  enum class Kind { Integer, String, Identifier, Set, StringList };
  Kind kind = Kind::Integer;
  std::int32_t integer = 0;           // Integer
  UnicodeString string;               // String
  std::string identifier;             // Identifier
  std::vector<std::string> members;   // Set
  std::vector<UnicodeString> strings; // StringList
};

struct DescriptionProperty {
  std::string name;  // dotted, e.g. "Font.Name"
  DescriptionValue value;
  int line = 0;
};

struct DescriptionObject {
  std::string name;
  std::string className;
  int line = 0;
  std::vector<DescriptionProperty> properties;
  std::vector<DescriptionObject> children;
};

}  // namespace forms
