#pragma once
// Reads a form description in its text form (UTF-8):
//
//   object Name: TClass
//     Property.Path = value
//     object Child: TClass ... end
//   end
//
// Values: integers (optionally negative, 32-bit), strings made of quoted parts ('' for a quote)
// and #NNN character codes written next to each other, identifiers, sets [a, b] and string lists
// ('a' 'b'). Throws Exception("Form description line N: ...") at the first fault.

#include <string_view>

#include "forms/form_description/form_description.h"

namespace forms {

DescriptionObject ParseFormDescription(std::string_view text);

}  // namespace forms
