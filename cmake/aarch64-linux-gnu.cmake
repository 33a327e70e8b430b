# Cross build for Linux on 64-bit Arm (arm64) with Debian's g++-aarch64-linux-gnu.
set(KVX_TRIPLET aarch64-linux-gnu)
set(KVX_QEMU aarch64)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu.cmake)
