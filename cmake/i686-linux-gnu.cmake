# Cross build for Linux on 32-bit x86 (i386) with Debian's g++-i686-linux-gnu.
set(KVX_TRIPLET i686-linux-gnu)
set(KVX_QEMU i386)
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu.cmake)
