# Cross build of the WebAssembly module of the JavaScript package (js/) with
# Debian's clang and lld, wasi-libc and libc++ for wasm32 (wasi-libc,
# libc++-14-dev-wasm32, libc++abi-14-dev-wasm32, libclang-rt-14-dev-wasm32).
# The module runs in a JavaScript host, not under a WASI runtime: the
# library's platform layer for it is src/platform/*_host.cpp, and the
# module imports only the host's functions that it declares.
#   cmake -S . -B build/wasm -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/wasm32-wasi.cmake
# Generic: CMake 3.25 knows no WASI platform; the build tells this target
# by its processor.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
# No program links before the module's own exports are known.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
# wasi-libc's and libc++'s headers alone: Debian's clang also searches
# /usr/include, whose glibc headers would stand in for any that wasi-libc
# lacks.
set(kvx_wasi_includes "-nostdlibinc -isystem /usr/include/wasm32-wasi/c++/v1 -isystem /usr/include/wasm32-wasi")
# Bulk memory (WebAssembly 2.0, in every engine since 2021): memcpy and
# memset become single instructions, not wasi-libc's byte loops.
set(kvx_wasm_features "-mbulk-memory -mnontrapping-fptoint -msign-ext")
set(CMAKE_C_FLAGS_INIT "${kvx_wasi_includes} ${kvx_wasm_features}")
set(CMAKE_CXX_FLAGS_INIT "${kvx_wasi_includes} ${kvx_wasm_features}")
# The module is one program: inlining across the library's files makes its
# display rounds nearly twice as fast.
set(CMAKE_INTERPROCEDURAL_OPTIMIZATION ON)
# The compiler's flags reach the link too, where those above mean nothing.
set(CMAKE_EXE_LINKER_FLAGS_INIT -Wno-unused-command-line-argument)
set(CMAKE_FIND_ROOT_PATH /usr/lib/wasm32-wasi)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
