# cmake -DNAME=<resource name> -DINPUT=<file> -DOUTPUT=<file.cpp> -P embed_resource.cmake
# Writes a source file holding the input's bytes and registering them under NAME.
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR size "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){16})" "\\1\n" bytes "${bytes}")
string(MAKE_C_IDENTIFIER "${NAME}" identifier)
file(WRITE "${OUTPUT}.tmp" "// Generated from ${INPUT}; do not edit.
#include \"forms/resources/embedded_resources.h\"

namespace {

const unsigned char k${identifier}[${size} + 1] = {
${bytes}
0};

[[maybe_unused]] const bool k${identifier}Registered = (forms::RegisterEmbeddedResource(
    \"${NAME}\", std::string_view(reinterpret_cast<const char*>(k${identifier}), ${size})), true);

}  // namespace
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
