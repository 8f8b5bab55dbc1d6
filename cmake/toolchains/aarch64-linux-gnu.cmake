# 64-bit ARM Linux under qemu-aarch64: long double is IEEE quad, so the software extended type.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(LINUX_TRIPLET aarch64-linux-gnu)
set(QEMU_PROCESSOR aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-common.cmake)
