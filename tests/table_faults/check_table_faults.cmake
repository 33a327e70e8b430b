# Compiles table_faults.cpp as it is, which must succeed, and once for each
# fault, which must fail with the compiler naming the check that stopped it.
#   cmake -DCXX=compiler "-DFLAGS=..." -DSOURCE=table_faults.cpp -P check_table_faults.cmake
cmake_minimum_required(VERSION 3.25)

# FAULT define | the undefined function the compiler must name
set(faults
  "ROW_MISSING|RowMissing"
  "ROW_PLACED_TWICE|RowPlacedTwice"
  "ROW_OUTSIDE_THE_TABLE|RowIndexOutsideTheTable"
  "MAP_WITHOUT_END|MapLacksItsEndEntry"
  "MAP_REPEATS_A_KEY|MapRepeatsAKey"
  "MAP_ENTRIES_AFTER_END|MapHasEntriesAfterItsEnd"
  "MAP_ID_OUTSIDE_CATALOGUE|MapNamesAnIdOutsideTheCatalogue")

separate_arguments(flags UNIX_COMMAND "${FLAGS}")
function(compile out_result out_output)
  execute_process(
    COMMAND ${CXX} ${flags} ${ARGN} -fsyntax-only ${SOURCE}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(${out_result} ${result} PARENT_SCOPE)
  set(${out_output} "${output}" PARENT_SCOPE)
endfunction()

set(problems "")
compile(result output)
if(NOT result EQUAL 0)
  string(APPEND problems "the table without a fault does not compile:\n${output}\n")
endif()
foreach(entry IN LISTS faults)
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 fault)
  list(GET entry 1 check)
  compile(result output -D${fault})
  if(result EQUAL 0)
    string(APPEND problems "${fault}: compiled, but must not\n")
  elseif(NOT output MATCHES "${check}")
    string(APPEND problems "${fault}: failed without naming ${check}:\n${output}\n")
  endif()
endforeach()
if(problems)
  message(FATAL_ERROR "${problems}")
endif()
list(LENGTH faults count)
message(STATUS "the faultless table compiles; ${count} faults each stop it")
