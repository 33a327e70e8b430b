# The library's exports, from the one table of them (src/export_table.txt):
# the linker's input for each platform, written into the build tree when the
# project is configured, and again whenever the table changes.
#   KVPROPST_EXPORT_TABLE        the table
#   KVPROPST_EXPORTED_FUNCTIONS  its functions, in its order
#   KVPROPST_EXPORT_ORDINALS     the same as ordinal:function
#   KVPROPST_DEF_FILE            Windows: KvPropSt.def, each function at its
#                                ordinal, for the DLL, the import libraries
#                                and the installed tree
#   KVPROPST_VERSION_SCRIPT      ELF with a GNU-like linker: KvPropSt.map,
#                                each function in its version node, each node
#                                inheriting the one before, nothing else
#                                exported
# The table's own rules (ordinals and nodes in order, every function of the
# header in it) are a test's (tests/abi/exports.py).
set(KVPROPST_EXPORT_TABLE ${PROJECT_SOURCE_DIR}/src/export_table.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${KVPROPST_EXPORT_TABLE})

set(KVPROPST_EXPORTED_FUNCTIONS "")
set(KVPROPST_EXPORT_ORDINALS "")
set(kvx_export_nodes "")
set(kvx_def_lines "")
file(STRINGS ${KVPROPST_EXPORT_TABLE} kvx_lines)
foreach(kvx_line IN LISTS kvx_lines)
  if(kvx_line MATCHES "^[ \t]*(#|$)")
    continue()
  endif()
  if(NOT kvx_line MATCHES "^([A-Za-z_][A-Za-z0-9_]*)[ \t]+([A-Za-z0-9_.]+)[ \t]+([0-9]+)[ \t]*$")
    message(FATAL_ERROR "${KVPROPST_EXPORT_TABLE}: not 'function node ordinal': ${kvx_line}")
  endif()
  list(APPEND KVPROPST_EXPORTED_FUNCTIONS ${CMAKE_MATCH_1})
  list(APPEND KVPROPST_EXPORT_ORDINALS ${CMAKE_MATCH_3}:${CMAKE_MATCH_1})
  string(APPEND kvx_def_lines "    ${CMAKE_MATCH_1} @${CMAKE_MATCH_3}\n")
  if(NOT CMAKE_MATCH_2 IN_LIST kvx_export_nodes)
    list(APPEND kvx_export_nodes ${CMAKE_MATCH_2})
  endif()
  list(APPEND kvx_node_${CMAKE_MATCH_2} ${CMAKE_MATCH_1})
endforeach()

# kvx_write_generated(FILE CONTENT): FILE holds CONTENT, rewritten only when
# that differs, so that an unchanged table relinks nothing.
function(kvx_write_generated file content)
  file(WRITE ${file}.new "${content}")
  file(COPY_FILE ${file}.new ${file} ONLY_IF_DIFFERENT)
  file(REMOVE ${file}.new)
endfunction()

set(kvx_generated_note "generated from src/export_table.txt; edit the table, not this file")
if(WIN32)
  set(KVPROPST_DEF_FILE ${PROJECT_BINARY_DIR}/KvPropSt.def)
  kvx_write_generated(${KVPROPST_DEF_FILE}
    "; KvPropSt.dll's exports, ${kvx_generated_note}.\nLIBRARY KvPropSt\nEXPORTS\n${kvx_def_lines}")
endif()
if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF" AND KVX_GNU_LIKE_LINKER)
  set(KVPROPST_VERSION_SCRIPT ${PROJECT_BINARY_DIR}/KvPropSt.map)
  set(kvx_script "/* The ELF symbol versions of the exports, ${kvx_generated_note}. */\n")
  set(kvx_parent "")
  foreach(kvx_node IN LISTS kvx_export_nodes)
    list(JOIN kvx_node_${kvx_node} ";\n    " kvx_functions)
    if(NOT kvx_parent STREQUAL "")
      string(APPEND kvx_script "\n")
    endif()
    string(APPEND kvx_script "${kvx_node} {\n  global:\n    ${kvx_functions};\n")
    if(kvx_parent STREQUAL "")
      string(APPEND kvx_script "  local:\n    *;\n};\n")
    else()
      string(APPEND kvx_script "} ${kvx_parent};\n")
    endif()
    set(kvx_parent ${kvx_node})
  endforeach()
  kvx_write_generated(${KVPROPST_VERSION_SCRIPT} "${kvx_script}")
endif()
