#pragma once
// Data compiled into the executable (the form description, for one), by resource name. Each
// backend finds it its own way: Windows resources, or bytes registered by generated code.

#include <string>
#include <string_view>

namespace forms {

// The resource's bytes as stored. Throws Exception when the program has no resource of that name.
std::string LoadResourceText(std::string_view name);

}  // namespace forms
