# What the Linux cross toolchain files share: Debian's cross compilers for
# the triplet, whose programs run under qemu-user with the target's loader
# and libraries from /usr/<triplet>. The including file sets KVX_TRIPLET,
# KVX_QEMU (qemu-user's name for the architecture) and
# CMAKE_SYSTEM_PROCESSOR.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${KVX_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${KVX_TRIPLET}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${KVX_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The target's C library from the same folder as its loader: the machine's
# own copy of it (multiarch libc6:arm64 and libc6:i386, which the arm64
# packages and Wine need) is of another build, with which the loader hangs
# in the first pthread_create.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${KVX_QEMU} -L /usr/${KVX_TRIPLET}
    -E LD_LIBRARY_PATH=/usr/${KVX_TRIPLET}/lib)
