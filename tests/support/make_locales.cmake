# Makes, with localedef, the locales that tests need and a machine need not
# have, into OUTPUT, the folder such a test gives as LOCPATH:
#   test.ISO-8859-1, test.ISO-8859-15, test.CP1252  the C locale in each
#                                                   single-byte codeset
#   test.EUC-JP, test.SHIFT_JIS                     and in each Japanese one
#   test_long_dates.UTF-8                           from LONG_DATES
#   test_accents.UTF-8, test_accents.ISO-8859-1     from ACCENTS
#   test_latin9.ISO-8859-15                         from LATIN9_LETTERS
#   en_NZ.UTF-8, zh_CN.UTF-8, de~DE.UTF-8,          the C locale under names
#   "de DE.UTF-8"                                   that sessions take or refuse
#   LONGEST_NAME.UTF-8, TOO_LONG_NAME.UTF-8         copies of test_accents.UTF-8,
#   LONGEST_NAME.EUC-JP, TOO_LONG_NAME.EUC-JP       and of test.EUC-JP
# and with BIG_ENDIAN on, all of them in big-endian byte order (for a
# big-endian program run on a little-endian machine), together with copies
# of the machine's locales that tests name: C.UTF-8, it_IT.UTF-8 and
# it_IT.ISO-8859-1.
# Usage: cmake -DOUTPUT=dir -DLONG_DATES=file -DACCENTS=file -DLATIN9_LETTERS=file
#        -DLONGEST_NAME=name -DTOO_LONG_NAME=name [-DBIG_ENDIAN=ON] -P make_locales.cmake
file(REMOVE_RECURSE "${OUTPUT}")
file(MAKE_DIRECTORY "${OUTPUT}")
set(made
  "C|ISO-8859-1|test.ISO-8859-1"
  "C|ISO-8859-15|test.ISO-8859-15"
  "C|CP1252|test.CP1252"
  "C|EUC-JP|test.EUC-JP"
  "C|SHIFT_JIS|test.SHIFT_JIS"
  "${LONG_DATES}|UTF-8|test_long_dates.UTF-8"
  "${ACCENTS}|UTF-8|test_accents.UTF-8"
  "${ACCENTS}|ISO-8859-1|test_accents.ISO-8859-1"
  "${LATIN9_LETTERS}|ISO-8859-15|test_latin9.ISO-8859-15"
  "C|UTF-8|en_NZ.UTF-8")
# Copies of locales made above under other names, "made|name": a locale's
# files do not hold its name, and a copy saves a localedef run of half a
# second.
set(copies
  "en_NZ.UTF-8|zh_CN.UTF-8"
  "en_NZ.UTF-8|de~DE.UTF-8"
  "en_NZ.UTF-8|de DE.UTF-8"
  "test_accents.UTF-8|${LONGEST_NAME}.UTF-8"
  "test_accents.UTF-8|${TOO_LONG_NAME}.UTF-8"
  "test.EUC-JP|${LONGEST_NAME}.EUC-JP"
  "test.EUC-JP|${TOO_LONG_NAME}.EUC-JP")
# Shift_JIS, whose trail bytes include ASCII's, is not ISO C compliant.
set(options --no-warnings=ascii)
if(BIG_ENDIAN)
  list(APPEND made "C|UTF-8|C.UTF-8" "it_IT|UTF-8|it_IT.UTF-8" "it_IT|ISO-8859-1|it_IT.ISO-8859-1")
  list(APPEND options --big-endian)
endif()
foreach(entry IN LISTS made)
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 source)
  list(GET entry 1 charmap)
  list(GET entry 2 name)
  execute_process(COMMAND localedef ${options} -i "${source}" -f "${charmap}" "${OUTPUT}/${name}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "localedef ${options} -i ${source} -f ${charmap} ${name} failed (${rc}):\n"
                        "${out}${err}")
  endif()
endforeach()
foreach(entry IN LISTS copies)
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 original)
  list(GET entry 1 name)
  file(COPY "${OUTPUT}/${original}/" DESTINATION "${OUTPUT}/${name}")
endforeach()
