#pragma once
// Resources as byte arrays in generated code, for platforms without a native resource section.
// The generated source registers each array during static initialisation.

#include <optional>
#include <string_view>

namespace forms {

// The bytes must outlive the program (a static array). A second registration of a name wins.
void RegisterEmbeddedResource(std::string_view name, std::string_view bytes);
std::optional<std::string_view> FindEmbeddedResource(std::string_view name);

}  // namespace forms
