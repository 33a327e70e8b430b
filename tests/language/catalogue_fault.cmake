# Puts one fault into a good catalogue and runs the catalogue check on it;
# the test then looks for the check's message in the output. REFERENCE_FIND
# and REFERENCE_REPLACE, when given, change the reference first.
# Usage: cmake -DREFERENCE=it.rc -DGOOD=en.rc -DFIND=regex -DREPLACE=text
#              [-DREFERENCE_FIND=regex -DREFERENCE_REPLACE=text]
#              -DWORK=dir -P catalogue_fault.cmake
function(make_fault script find replace out)
  file(READ "${script}" good)
  string(REGEX REPLACE "${find}" "${replace}" faulty "${good}")
  if(faulty STREQUAL good)
    message(FATAL_ERROR "'${find}' is not in ${script}: the fault was not made")
  endif()
  file(WRITE "${out}" "${faulty}")
endfunction()

file(MAKE_DIRECTORY "${WORK}")
make_fault("${GOOD}" "${FIND}" "${REPLACE}" "${WORK}/faulty.rc")
if(DEFINED REFERENCE_FIND)
  make_fault("${REFERENCE}" "${REFERENCE_FIND}" "${REFERENCE_REPLACE}" "${WORK}/reference.rc")
  set(REFERENCE "${WORK}/reference.rc")
endif()
set(SCRIPTS "${REFERENCE}|${WORK}/faulty.rc")
include(${CMAKE_CURRENT_LIST_DIR}/check_catalogues.cmake)
