# The library's exports, from the one table of them (src/export_table.txt):
# the linker's input for each platform, written into the build tree by
# generate_exports.py when the project is configured, and again whenever
# the table changes.
#   KVPROPST_EXPORT_TABLE        the table
#   KVPROPST_EXPORTED_FUNCTIONS  its functions, in its order
#   KVPROPST_EXPORT_ORDINALS     the same as ordinal:function
#   KVPROPST_DEF_FILE            Windows: KvPropSt.def, for the DLL, the
#                                import libraries and the installed tree
#   KVPROPST_VERSION_SCRIPT      ELF with a GNU-like linker: KvPropSt.map
set(KVPROPST_EXPORT_TABLE ${PROJECT_SOURCE_DIR}/src/export_table.txt)
set(kvx_export_generator ${CMAKE_CURRENT_LIST_DIR}/generate_exports.py)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${KVPROPST_EXPORT_TABLE}
             ${kvx_export_generator})
set(kvx_export_files "")
if(WIN32)
  set(KVPROPST_DEF_FILE ${PROJECT_BINARY_DIR}/KvPropSt.def)
  list(APPEND kvx_export_files --def ${KVPROPST_DEF_FILE})
endif()
if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF" AND KVX_GNU_LIKE_LINKER)
  set(KVPROPST_VERSION_SCRIPT ${PROJECT_BINARY_DIR}/KvPropSt.map)
  list(APPEND kvx_export_files --version-script ${KVPROPST_VERSION_SCRIPT})
endif()
execute_process(
  COMMAND ${KVPROPST_PYTHON} ${kvx_export_generator} ${KVPROPST_EXPORT_TABLE}
          ${PROJECT_BINARY_DIR}/generated/exports.cmake ${kvx_export_files}
  COMMAND_ERROR_IS_FATAL ANY)
include(${PROJECT_BINARY_DIR}/generated/exports.cmake)
