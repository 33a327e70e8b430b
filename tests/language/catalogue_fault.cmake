# Puts one fault into a good catalogue and runs the catalogue check on it;
# the test then looks for the check's message in the output.
# Usage: cmake -DREFERENCE=it.rc -DGOOD=en.rc -DFIND=regex -DREPLACE=text
#              -DWORK=dir -P catalogue_fault.cmake
file(READ "${GOOD}" good)
string(REGEX REPLACE "${FIND}" "${REPLACE}" faulty "${good}")
if(faulty STREQUAL good)
  message(FATAL_ERROR "'${FIND}' is not in ${GOOD}: the fault was not made")
endif()
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/faulty.rc" "${faulty}")
set(SCRIPTS "${REFERENCE}|${WORK}/faulty.rc")
include(${CMAKE_CURRENT_LIST_DIR}/check_catalogues.cmake)
