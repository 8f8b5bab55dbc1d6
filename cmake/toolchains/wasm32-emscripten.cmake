# WebAssembly through Debian's emscripten package: its own platform file, plus what this project
# needs on top. Use with emcmake or as CMAKE_TOOLCHAIN_FILE.
set(EMSCRIPTEN_ROOT_PATH /usr/share/emscripten CACHE PATH "Emscripten's installation")
include(${EMSCRIPTEN_ROOT_PATH}/cmake/Modules/Platform/Emscripten.cmake)
# zlib and expat from Debian's sources; emscripten's own ports would download theirs.
set(BUILT_LIBRARIES_TARGET wasm32-emscripten)
include(${CMAKE_CURRENT_LIST_DIR}/built-libraries.cmake)

# WebAssembly has no x87: the calculation runs on the software extended type.
set(SCORE_SOFT_EXTENDED ON CACHE BOOL "Use the software 64-bit-significand type instead of x87 long double" FORCE)

# The error routing throws and catches C++ exceptions, which emscripten leaves off by default.
set(CMAKE_CXX_FLAGS_INIT "-fexceptions -include ${CMAKE_CURRENT_LIST_DIR}/emscripten_libcxx_compat.h")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions")
# Optimised for size: the page's start waits for the module to arrive and compile, and the
# calculation is a handful of operations.
set(CMAKE_C_FLAGS_RELEASE_INIT "-Oz -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE_INIT "-Oz -DNDEBUG")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-Oz")
