# Every catalogue of KVPROPST_LANGUAGES goes into every build, the build's
# language (KVPROPST_LANGUAGE) first: the nine functions read that one,
# sessions any of them. Sets
#   KVPROPST_CATALOGUE_ORDER   the languages, the build's first
#   KVPROPST_CATALOGUES_RC     (Windows) one resource script of them all
# and writes, for the platform layer, generated/catalogue_languages.inc:
# the languages in that order, with their Windows language ids, and
# generated/catalogue_language_list.inc: their tags as one text.
set(KVPROPST_CATALOGUE_ORDER ${KVPROPST_LANGUAGES})
list(REMOVE_ITEM KVPROPST_CATALOGUE_ORDER ${KVPROPST_LANGUAGE})
list(PREPEND KVPROPST_CATALOGUE_ORDER ${KVPROPST_LANGUAGE})

set(kvx_catalogues_dir ${PROJECT_BINARY_DIR}/generated)
set(languages_inc "// The catalogues of this build, its own language first; generated.\n")
set(catalogues_rc "// Every catalogue of this build; generated.\n")
foreach(code IN LISTS KVPROPST_CATALOGUE_ORDER)
  set(script ${KVPROPST_CATALOGUE_${code}})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${script})
  # The Windows language of the script: its LANGUAGE statement.
  file(STRINGS ${script} language_line REGEX "^[ \t]*LANGUAGE[ \t]")
  if(NOT language_line MATCHES "LANGUAGE[ \t]+(0x[0-9A-Fa-f]+|[0-9]+)[ \t]*,[ \t]*(0x[0-9A-Fa-f]+|[0-9]+)")
    message(FATAL_ERROR "${script}: no LANGUAGE statement with a primary and a sub-language")
  endif()
  math(EXPR language_id "(${CMAKE_MATCH_2} << 10) | ${CMAKE_MATCH_1}" OUTPUT_FORMAT HEXADECIMAL)
  string(APPEND languages_inc "{\"${code}\", ${language_id}},\n")
  string(APPEND catalogues_rc "#include \"${script}\"\n")
endforeach()
file(CONFIGURE OUTPUT ${kvx_catalogues_dir}/catalogue_languages.inc CONTENT "${languages_inc}"
     @ONLY)
if(WIN32)
  set(KVPROPST_CATALOGUES_RC ${kvx_catalogues_dir}/catalogues.rc)
  file(CONFIGURE OUTPUT ${KVPROPST_CATALOGUES_RC} CONTENT "${catalogues_rc}" @ONLY)
endif()
list(JOIN KVPROPST_CATALOGUE_ORDER " " languages_text)
file(CONFIGURE OUTPUT ${kvx_catalogues_dir}/catalogue_language_list.inc
     CONTENT "\"${languages_text}\"\n" @ONLY)
message(STATUS "Catalogues for sessions: ${languages_text}")
