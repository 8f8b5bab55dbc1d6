# 32-bit Windows (the shipped target).
set(CMAKE_SYSTEM_PROCESSOR x86)
set(MINGW_TRIPLET i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)

# Test programs run under wine32 (scripts/setup-wine32), in the build tree's own Wine prefix.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run)

# Doubles in SSE registers, as on x86-64: with x87 doubles GCC keeps excess precision in
# registers, so a long double rounded to double could be tested before it is rounded.
# The extended arithmetic itself stays on the x87 (long double).
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
