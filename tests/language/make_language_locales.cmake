# Makes, with localedef, the locale LOCALE in each of CODESETS, as
# OUTPUT/LOCALE.CODESET, into OUTPUT, the folder the language test's
# codeset runs give as LOCPATH.
# Usage: cmake -DOUTPUT=dir -DLOCALE=zh_CN "-DCODESETS=GB2312;GBK" -P make_language_locales.cmake
file(REMOVE_RECURSE "${OUTPUT}")
file(MAKE_DIRECTORY "${OUTPUT}")
set(commands)
foreach(codeset IN LISTS CODESETS)
  # Shift_JIS and Big5, whose trail bytes include ASCII's, are not ISO C
  # compliant.
  list(APPEND commands COMMAND localedef --no-warnings=ascii -i ${LOCALE} -f ${codeset}
                               ${OUTPUT}/${LOCALE}.${codeset})
endforeach()
# Side by side, as execute_process runs its commands. localedef exits 1
# after a warning and still makes the locale: its folder tells.
execute_process(${commands} OUTPUT_VARIABLE out ERROR_VARIABLE errors)
foreach(codeset IN LISTS CODESETS)
  if(NOT EXISTS ${OUTPUT}/${LOCALE}.${codeset}/LC_CTYPE)
    message(FATAL_ERROR "localedef made no ${LOCALE}.${codeset}:\n${out}${errors}")
  endif()
endforeach()
