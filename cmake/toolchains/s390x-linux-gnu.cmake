# IBM Z Linux under qemu-s390x: big-endian, long double IEEE quad, so the software extended type.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(LINUX_TRIPLET s390x-linux-gnu)
set(QEMU_PROCESSOR s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-common.cmake)
