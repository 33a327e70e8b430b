# Configures and builds one embedding project (PARENT) with the KvPropSt
# source tree (SOURCE), then runs its programs. The project's own checks
# run while it is configured.
#   -DPARENT -DSOURCE -DWORK -DGENERATOR -DJOBS -DPROGRAMS=a|b
file(REMOVE_RECURSE "${WORK}")

include(${CMAKE_CURRENT_LIST_DIR}/../support/run_command.cmake)

kvx_run(${CMAKE_COMMAND} -S "${PARENT}" -B "${WORK}" -G "${GENERATOR}" "-DKVPROPST_SOURCE=${SOURCE}")
kvx_run(${CMAKE_COMMAND} --build "${WORK}" --parallel ${JOBS})
string(REPLACE "|" ";" programs "${PROGRAMS}")
foreach(program IN LISTS programs)
  kvx_run("${WORK}/${program}")
  message(STATUS "${run_output}")
endforeach()
