# Shared by the toolchain files of other Linux architectures: set LINUX_TRIPLET, QEMU_PROCESSOR
# and, where Debian's multiarch name differs from the triplet, MULTIARCH; then include this file. Debian's cross compilers (g++-TRIPLET) build, and
# qemu-user runs the test programs with the target's libraries from /usr/TRIPLET.

set(CMAKE_SYSTEM_NAME Linux)

set(CMAKE_C_COMPILER ${LINUX_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${LINUX_TRIPLET}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${LINUX_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(BUILT_LIBRARIES_TARGET ${LINUX_TRIPLET})
include(${CMAKE_CURRENT_LIST_DIR}/built-libraries.cmake)

# The target's own pkg-config files: Debian's multiarch packages (libmpfr-dev:ARCH) put them here.
if(NOT DEFINED MULTIARCH)
  set(MULTIARCH ${LINUX_TRIPLET})
endif()
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${MULTIARCH}/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# Absolute, so that a test can also start a program of the build through it.
find_program(QEMU_USER qemu-${QEMU_PROCESSOR} REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${QEMU_USER} -L /usr/${LINUX_TRIPLET})
# Listing a test program's tests takes a start under emulation: once, when ctest runs.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
