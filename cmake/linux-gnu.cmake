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
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${KVX_QEMU} -L /usr/${KVX_TRIPLET})
