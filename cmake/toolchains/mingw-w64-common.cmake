# Shared by the MinGW-w64 toolchain files: set MINGW_TRIPLET, then include this file.
# Debian's posix-threads variants are used (std::thread and friends need them), and every
# program is linked statically so the .exe runs on a bare Windows without MinGW's DLLs.

set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# zlib is Debian's (libz-mingw-w64-dev), whose DLL's import library lies beside the static one;
# expat is built.
set(ZLIB_USE_STATIC_LIBS ON)
set(BUILT_LIBRARIES_TARGET ${MINGW_TRIPLET})
include(${CMAKE_CURRENT_LIST_DIR}/built-libraries.cmake)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Only the build machine's pkg-config files exist; none of them describes a Windows library.
set(ENV{PKG_CONFIG_LIBDIR} /usr/${MINGW_TRIPLET}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# Test programs are listed when ctest runs, not after each link, so building needs no Windows.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
