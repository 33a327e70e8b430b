# The languages of the display texts and their catalogues: the table
# res/languages.txt, and a resource script under res/ each with the ids of
# the Italian one. generate_catalogues.py reads them once, when the project
# is configured (a change to one configures anew), and writes what the
# build takes from them, data only, into the build tree (the script says
# what each file holds), and these variables:
#   KVPROPST_LANGUAGES        every tag, in the table's order
#   KVPROPST_LANGUAGE         the tag of the language the option names, a
#                             tag or an alias: that of the nine functions
#   KVPROPST_CATALOGUE        its script, whose ids the library checks its
#                             maps against and which the one-catalogue test
#                             programs link on Windows
#   KVPROPST_CATALOGUE_ORDER  every tag, the build's first (every build
#                             carries every catalogue), and
#                             KVPROPST_CATALOGUE_SCRIPTS their scripts
#   KVPROPST_CATALOGUES_RC    Windows: a script including all of them
#   KVPROPST_LANGUAGE_NAME_<tag>, KVPROPST_CODE_PAGE_<tag>,
#   KVPROPST_LOCALE_<tag>, KVPROPST_CODESETS_<tag>  the table's columns
# The host's Python, also in cross builds (their toolchains search no
# target folder for programs). Not FindPython, whose cache entries would
# reach a parent project; the generator checks the version.
find_program(KVPROPST_PYTHON python3)
if(NOT KVPROPST_PYTHON)
  message(FATAL_ERROR "python3 not found, which generates the catalogues and runs the "
                      "tests: install Debian's python3")
endif()
set(KVPROPST_LANGUAGE it CACHE STRING "Language of the display texts: a tag or an alias")
set(kvx_catalogues_dir ${PROJECT_BINARY_DIR}/generated)
set(kvx_windows "")
if(WIN32)
  set(kvx_windows --windows)
endif()
execute_process(
  COMMAND ${KVPROPST_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/generate_catalogues.py configure
          ${PROJECT_SOURCE_DIR}/res/languages.txt ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}
          "${KVPROPST_LANGUAGE}" ${kvx_windows}
  RESULT_VARIABLE kvx_failed ERROR_VARIABLE kvx_errors)
if(kvx_failed)
  string(STRIP "${kvx_errors}" kvx_errors)
  message(FATAL_ERROR "${kvx_errors}")
endif()
include(${kvx_catalogues_dir}/languages.cmake)
set_property(CACHE KVPROPST_LANGUAGE PROPERTY STRINGS ${KVPROPST_LANGUAGES})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/res/languages.txt
             ${CMAKE_CURRENT_LIST_DIR}/generate_catalogues.py ${KVPROPST_CATALOGUE_SCRIPTS})
message(STATUS "Display texts: ${KVPROPST_LANGUAGE} (${KVPROPST_CATALOGUE})")
list(JOIN KVPROPST_CATALOGUE_ORDER " " kvx_languages_text)
message(STATUS "Catalogues for sessions: ${kvx_languages_text}")
