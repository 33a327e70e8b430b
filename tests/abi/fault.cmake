# Puts one fault into a copy of a good file and runs a check on the copy;
# the test then looks for the check's message in the output.
# Usage: cmake -DSOURCE=file -DFIND=regex -DREPLACE=text -DCOPY=path
#              -DVARIABLE=name -DCHECK=script [the check's variables] -P fault.cmake
# VARIABLE is the check's variable that names the file, set to the copy.
cmake_minimum_required(VERSION 3.25)
file(READ "${SOURCE}" good)
string(REGEX REPLACE "${FIND}" "${REPLACE}" faulty "${good}")
if(faulty STREQUAL good)
  message(FATAL_ERROR "'${FIND}' is not in ${SOURCE}: the fault was not made")
endif()
file(WRITE "${COPY}" "${faulty}")
set(${VARIABLE} "${COPY}")
include(${CHECK})
