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
# WebAssembly's own: no JavaScript trampoline around each call that may throw (a fifth of a class
# table's time went there). A browser without them (before Chrome 95, Firefox 100, Safari 15.2)
# can't compile the module. C libraries built without the flag need no rebuilding: an exception
# unwinds through their frames, which have nothing to clean up.
set(CMAKE_CXX_FLAGS_INIT "-fwasm-exceptions -include ${CMAKE_CURRENT_LIST_DIR}/emscripten_libcxx_compat.h")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fwasm-exceptions")
# Optimised for speed, with inlining: -Oz turns inlining off for good (-fno-inline-functions,
# which a later -O3 leaves in place), and the class tables spend their time in small library
# functions called per byte. Set as the cached values, which CMake's own would follow with -O3.
set(CMAKE_C_FLAGS_RELEASE "-O3 -DNDEBUG" CACHE STRING "Release flags for C")
set(CMAKE_CXX_FLAGS_RELEASE "-O3 -DNDEBUG" CACHE STRING "Release flags for C++")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE "-O3" CACHE STRING "Release link flags")
