# 32-bit x86 Linux under qemu-i386: a compiler without unsigned __int128, so a software
# extended type built here has the portable 128-bit arithmetic.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(LINUX_TRIPLET i686-linux-gnu)
set(QEMU_PROCESSOR i386)
set(MULTIARCH i386-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-common.cmake)

# Doubles in SSE registers, as the 32-bit Windows program has them (see i686-w64-mingw32.cmake).
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
