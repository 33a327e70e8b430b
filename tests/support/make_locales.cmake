# Makes, with localedef, the locales that tests need and a machine need not
# have, into OUTPUT, the folder such a test gives as LOCPATH:
#   test.ISO-8859-1, test.ISO-8859-15, test.CP1252  the C locale in each
#                                                   single-byte codeset
#   test_long_dates.UTF-8                           from LONG_DATES
# Usage: cmake -DOUTPUT=dir -DLONG_DATES=file -P make_locales.cmake
file(REMOVE_RECURSE "${OUTPUT}")
file(MAKE_DIRECTORY "${OUTPUT}")
set(made
  "C|ISO-8859-1|test.ISO-8859-1"
  "C|ISO-8859-15|test.ISO-8859-15"
  "C|CP1252|test.CP1252"
  "${LONG_DATES}|UTF-8|test_long_dates.UTF-8")
foreach(entry IN LISTS made)
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 source)
  list(GET entry 1 charmap)
  list(GET entry 2 name)
  execute_process(COMMAND localedef -i "${source}" -f "${charmap}" "${OUTPUT}/${name}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "localedef -i ${source} -f ${charmap} ${name} failed (${rc}):\n"
                        "${out}${err}")
  endif()
endforeach()
