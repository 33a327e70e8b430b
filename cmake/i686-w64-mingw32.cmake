# Cross build of the 32-bit Windows DLL with MinGW-w64.
set(KVX_MINGW_TRIPLET i686-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/w64-mingw32.cmake)
