# kvx_run_tool(OUT ERR RC [INPUT file] args...): runs TOOL, under EMULATOR
# when there is one, in WORK with the arguments, standard input from the
# file; its output and error (line ends as on POSIX) and exit status go to
# the variables named OUT, ERR and RC.
function(kvx_run_tool out_var err_var rc_var)
  cmake_parse_arguments(R "" "INPUT" "" ${ARGN})
  set(input_args)
  if(DEFINED R_INPUT)
    set(input_args INPUT_FILE "${R_INPUT}")
  endif()
  execute_process(COMMAND ${EMULATOR} "${TOOL}" ${R_UNPARSED_ARGUMENTS}
    WORKING_DIRECTORY "${WORK}" ${input_args}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  string(REPLACE "\r\n" "\n" out "${out}")
  string(REPLACE "\r\n" "\n" err "${err}")
  set(${out_var} "${out}" PARENT_SCOPE)
  set(${err_var} "${err}" PARENT_SCOPE)
  set(${rc_var} "${rc}" PARENT_SCOPE)
endfunction()
