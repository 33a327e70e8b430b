# Fails unless the DLL is built for ARCH and exports exactly EXPECTED, each
# name at its ordinal, with no export by ordinal only and no forwarder.
# Usage:
#   cmake -DDLL=path -DREADOBJ=llvm-readobj -DARCH=i386|x86_64
#         -DEXPECTED="1:name;2:name;..." -P check_export_table.cmake
execute_process(COMMAND ${READOBJ} --coff-exports ${DLL}
                OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${READOBJ} failed on ${DLL}")
endif()
if(NOT listing MATCHES "\nArch: ${ARCH}\n")
  message(FATAL_ERROR "${DLL} is not built for ${ARCH}:\n${listing}")
endif()

# Each export as ordinal:name; an export without a name keeps the colon.
set(found "")
string(REGEX MATCHALL "Export {[^}]*}" blocks "${listing}")
foreach(block IN LISTS blocks)
  if(block MATCHES "ForwardedTo: ([^\n]*)")
    message(FATAL_ERROR "forwarded export: ${CMAKE_MATCH_1}")
  endif()
  string(REGEX MATCH "Ordinal: ([0-9]+)" _ "${block}")
  set(ordinal ${CMAKE_MATCH_1})
  set(name "")
  if(block MATCHES "Name: ([^\n]*)")
    set(name ${CMAKE_MATCH_1})
  endif()
  list(APPEND found "${ordinal}:${name}")
endforeach()

list(SORT found COMPARE NATURAL)
set(expected ${EXPECTED})
list(SORT expected COMPARE NATURAL)
if(NOT found STREQUAL expected)
  string(REPLACE ";" "\n  " found "${found}")
  string(REPLACE ";" "\n  " expected "${expected}")
  message(FATAL_ERROR "Exported:\n  ${found}\nExpected:\n  ${expected}")
endif()
message(STATUS "${ARCH} exports: ${found}")
