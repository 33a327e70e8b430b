# Cross build for Linux on big-endian IBM Z (s390x) with Debian's g++-s390x-linux-gnu.
set(KVX_TRIPLET s390x-linux-gnu)
set(KVX_QEMU s390x)
set(CMAKE_SYSTEM_PROCESSOR s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu.cmake)
