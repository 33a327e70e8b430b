# KvPropSt.lib, the import library for MSVC-ABI linkers (link.exe, lld-link),
# made from the same module-definition file as the DLL's exports. Sets
# KVPROPST_MSVC_IMPORT_LIBRARY to its path, and KVPROPST_DLLTOOL with
# KVPROPST_DLLTOOL_MACHINE for other import libraries of this architecture.
include(${CMAKE_CURRENT_LIST_DIR}/LlvmPrograms.cmake)
if(PROJECT_IS_TOP_LEVEL OR KVPROPST_BUILD_TESTS)
  kvx_find_llvm_program(KVPROPST_DLLTOOL llvm-dlltool llvm REQUIRED)
else()
  kvx_find_llvm_program(KVPROPST_DLLTOOL llvm-dlltool llvm)
endif()
if(NOT KVPROPST_DLLTOOL)
  # A parent project links the target and has no need of the file.
  message(STATUS "llvm-dlltool not found: KvPropSt.lib is not made")
  return()
endif()
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(KVPROPST_DLLTOOL_MACHINE i386:x86-64)
else()
  set(KVPROPST_DLLTOOL_MACHINE i386)
endif()
set(KVPROPST_MSVC_IMPORT_LIBRARY ${CMAKE_ARCHIVE_OUTPUT_DIRECTORY}/KvPropSt.lib)
add_custom_command(TARGET KvPropSt POST_BUILD
  COMMAND ${KVPROPST_DLLTOOL} -m ${KVPROPST_DLLTOOL_MACHINE} -d ${KVPROPST_DEF_FILE}
          -D $<TARGET_FILE_NAME:KvPropSt> -l ${KVPROPST_MSVC_IMPORT_LIBRARY}
  BYPRODUCTS ${KVPROPST_MSVC_IMPORT_LIBRARY}
  VERBATIM)
