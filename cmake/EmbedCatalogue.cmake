# Turns the STRINGTABLE of the resource script into C++ initialisers
# ({id, "text"},) for builds without Windows resources.
# Usage: cmake -DINPUT=kvpropst.rc -DOUTPUT=catalogue.inc -P EmbedCatalogue.cmake
include(${CMAKE_CURRENT_LIST_DIR}/ReadCatalogue.cmake)
kvx_read_catalogue("${INPUT}" entry)
set(body "// Generated from ${INPUT}; do not edit.\n")
foreach(id IN LISTS entry_IDS)
  # A doubled quote is the resource compiler's escape for one quote.
  string(REPLACE "\"\"" "\\\"" text "${entry_${id}}")
  string(APPEND body "{${id}, \"${text}\"},\n")
endforeach()
file(WRITE "${OUTPUT}.tmp" "${body}")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
