#pragma once
// The system's simple lower-case mapping of one UTF-16 unit: the unit itself when it has no
// lower case, when its lower case is not a single unit, and for surrogates.

namespace forms {

char16_t LowerCaseUnit(char16_t unit);

}  // namespace forms
