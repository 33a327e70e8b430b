# The catalogue generator: reads every resource script of KVPROPST_LANGUAGES
# once, when the project is configured (a change to one configures anew),
# and writes what the build takes from them, data only:
#   generated/catalogue_languages.inc  {"tag", Windows language id, first
#                                      text, "aliases"}, a catalogue each,
#                                      the build's language first
#   generated/catalogue_texts.inc      {id, "UTF-8 text"}, every text of
#                                      every catalogue in that order
#   generated/catalogues.json          every catalogue as read, with its
#                                      language's code page and codesets
#                                      (cmake/Languages.cmake), for the
#                                      catalogue check (tests/language)
#   generated/catalogues.rc            (Windows) every script, for the
#                                      resource compiler
#   src/frame/generated/catalogue_ids.inc  the ids of the build's catalogue
# and sets KVPROPST_CATALOGUE_ORDER (the languages, the build's first) and,
# on Windows, KVPROPST_CATALOGUES_RC. The code that reads the data is in
# src/platform and src/frame.
# Run as a script it reads the scripts named and writes their data file
# alone, for the check's fault tests:
#   cmake "-DSCRIPTS=reference.rc;other.rc" ["-DLANGUAGES=it;en"] -DDATA=catalogues.json
#         -P Catalogues.cmake
if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()

# kvx_read_catalogue(FILE PREFIX): the STRINGTABLE of a resource script.
# PREFIX_IDS lists the ids in the script's order and PREFIX_<id> holds each
# text, a doubled quote read as one; PREFIX_LANGUAGES holds the LANGUAGE
# statements, PREFIX_PRAGMA whether the script says it is UTF-8. Between
# BEGIN and END every line must be an entry, blank or a // comment: a line
# that this reader skipped would be a text on Windows and missing on POSIX.
function(kvx_read_catalogue file prefix)
  file(STRINGS "${file}" lines ENCODING UTF-8)
  set(ids)
  set(languages)
  set(pragma FALSE)
  set(state outside)
  foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*(//.*)?$")
      continue()
    elseif(state STREQUAL "outside")
      if(line MATCHES "^[ \t]*STRINGTABLE[ \t]*$")
        set(state table)
      elseif(line MATCHES "^[ \t]*LANGUAGE[ \t]")
        list(APPEND languages "${line}")
      elseif(line MATCHES "^#pragma code_page\\(65001\\)[ \t]*$")
        set(pragma TRUE)
      endif()
      continue()
    elseif(state STREQUAL "table")
      if(NOT line MATCHES "^[ \t]*BEGIN[ \t]*$")
        message(FATAL_ERROR "${file}:\n  BEGIN expected after STRINGTABLE: ${line}")
      endif()
      set(state entries)
      continue()
    elseif(line MATCHES "^[ \t]*END[ \t]*$")
      set(state outside)
      continue()
    endif()
    if(NOT line MATCHES "^[ \t]*([0-9]+),[ \t]*\"(.*)\"[ \t]*$")
      message(FATAL_ERROR "${file}:\n  unreadable catalogue line: ${line}")
    endif()
    set(id "${CMAKE_MATCH_1}")
    set(text "${CMAKE_MATCH_2}")
    string(REPLACE "\"\"" "" unquoted "${text}")
    if(unquoted MATCHES "\"")
      message(FATAL_ERROR "${file}:\n  a quote inside a text must be doubled: ${line}")
    endif()
    if(text MATCHES "\\\\")
      message(FATAL_ERROR "${file}:\n  backslash escapes are not supported: ${line}")
    endif()
    if(DEFINED seen_${id})
      message(FATAL_ERROR "${file}:\n  id ${id} is listed twice")
    endif()
    set(seen_${id} TRUE)
    list(APPEND ids ${id})
    string(REPLACE "\"\"" "\"" text "${text}")
    set(${prefix}_${id} "${text}" PARENT_SCOPE)
  endforeach()
  if(NOT state STREQUAL "outside")
    message(FATAL_ERROR "${file}:\n  the STRINGTABLE has no END")
  endif()
  if(NOT ids)
    message(FATAL_ERROR "${file}:\n  no catalogue entries found")
  endif()
  set(${prefix}_IDS ${ids} PARENT_SCOPE)
  set(${prefix}_LANGUAGES ${languages} PARENT_SCOPE)
  set(${prefix}_PRAGMA ${pragma} PARENT_SCOPE)
endfunction()

# kvx_write_generated(FILE CONTENT): FILE holds CONTENT, rewritten only when
# that differs, so that an unchanged catalogue recompiles nothing.
function(kvx_write_generated file content)
  file(WRITE ${file}.new "${content}")
  file(COPY_FILE ${file}.new ${file} ONLY_IF_DIFFERENT)
  file(REMOVE ${file}.new)
endfunction()

# A text as a JSON string and as a C++ literal: the reader has refused
# backslashes, and file(STRINGS) ends a line at any control character but
# the tab.
function(kvx_quoted text json cxx)
  string(REPLACE "\"" "\\\"" quoted "${text}")
  set(${cxx} "\"${quoted}\"" PARENT_SCOPE)
  string(REPLACE "\t" "\\t" quoted "${quoted}")
  set(${json} "\"${quoted}\"" PARENT_SCOPE)
endfunction()

# kvx_catalogue_data(CODES SCRIPTS_PREFIX REFERENCE): reads the script
# ${SCRIPTS_PREFIX}<code> of each code, in order, and sets in the caller
# kvx_json (the data file's text), kvx_languages_inc and kvx_texts_inc,
# and for each code kvx_ids_<code> and kvx_windows_id_<code> (empty where
# the script has no LANGUAGE statement). REFERENCE is the code of the
# catalogue every other must agree with.
macro(kvx_catalogue_data codes scripts reference)
  set(kvx_json "{\"reference\": \"${reference}\", \"catalogues\": [")
  set(kvx_generated "// Generated by cmake/Catalogues.cmake from res/; do not edit.\n")
  string(CONCAT kvx_languages_inc
    "// The catalogues of this build, its own language first: the language's tag,\n"
    "// its Windows language id, the index of its first text in catalogue_texts.inc\n"
    "// and the other names it goes by.\n"
    "${kvx_generated}")
  string(CONCAT kvx_texts_inc
    "// Every catalogue's texts, in the order of catalogue_languages.inc.\n${kvx_generated}")
  set(kvx_first_text 0)
  set(kvx_separator "")
  foreach(kvx_code IN LISTS ${codes})
    set(kvx_script ${${scripts}${kvx_code}})
    kvx_read_catalogue(${kvx_script} kvx_entry)
    set(kvx_ids_${kvx_code} ${kvx_entry_IDS})
    set(kvx_windows_id_${kvx_code} "")
    if("${kvx_entry_LANGUAGES}" MATCHES
       "LANGUAGE[ \t]+(0x[0-9A-Fa-f]+|[0-9]+)[ \t]*,[ \t]*(0x[0-9A-Fa-f]+|[0-9]+)")
      math(EXPR kvx_windows_id_${kvx_code} "(${CMAKE_MATCH_2} << 10) | ${CMAKE_MATCH_1}"
           OUTPUT_FORMAT HEXADECIMAL)
    endif()
    set(kvx_statements "")
    foreach(kvx_statement IN LISTS kvx_entry_LANGUAGES)
      kvx_quoted("${kvx_statement}" kvx_quoted_json kvx_unused)
      list(APPEND kvx_statements "${kvx_quoted_json}")
    endforeach()
    list(JOIN kvx_statements ", " kvx_statements)
    if(kvx_entry_PRAGMA)
      set(kvx_pragma true)
    else()
      set(kvx_pragma false)
    endif()
    kvx_quoted("${kvx_script}" kvx_script_json kvx_unused)
    set(kvx_code_page null)
    if(KVPROPST_CODE_PAGE_${kvx_code})
      set(kvx_code_page ${KVPROPST_CODE_PAGE_${kvx_code}})
    endif()
    set(kvx_codesets "")
    foreach(kvx_codeset IN LISTS KVPROPST_CODESETS_${kvx_code})
      list(APPEND kvx_codesets "\"${kvx_codeset}\"")
    endforeach()
    list(JOIN kvx_codesets ", " kvx_codesets)
    string(APPEND kvx_json "${kvx_separator}\n {\"language\": \"${kvx_code}\", \"script\": ${kvx_script_json},"
                           " \"language_statements\": [${kvx_statements}],"
                           " \"code_page_pragma\": ${kvx_pragma},"
                           " \"code_page\": ${kvx_code_page}, \"locale\": \"${KVPROPST_LOCALE_${kvx_code}}\","
                           " \"codesets\": [${kvx_codesets}], \"texts\": [")
    list(JOIN KVPROPST_ALIASES_${kvx_code} " " kvx_aliases)
    string(APPEND kvx_languages_inc
      "{\"${kvx_code}\", ${kvx_windows_id_${kvx_code}}, ${kvx_first_text}, \"${kvx_aliases}\"},\n")
    set(kvx_text_separator "")
    foreach(kvx_id IN LISTS kvx_entry_IDS)
      kvx_quoted("${kvx_entry_${kvx_id}}" kvx_text_json kvx_text_cxx)
      string(APPEND kvx_json "${kvx_text_separator}\n  [${kvx_id}, ${kvx_text_json}]")
      string(APPEND kvx_texts_inc "{${kvx_id}, ${kvx_text_cxx}},\n")
      unset(kvx_entry_${kvx_id})
      set(kvx_text_separator ",")
    endforeach()
    string(APPEND kvx_json "]}")
    list(LENGTH kvx_entry_IDS kvx_count)
    math(EXPR kvx_first_text "${kvx_first_text} + ${kvx_count}")
    set(kvx_separator ",")
  endforeach()
  string(APPEND kvx_json "\n]}\n")
endmacro()

if(CMAKE_SCRIPT_MODE_FILE)
  # Each script is the catalogue of the language LANGUAGES names in its
  # place, whose code page and codesets cmake/Languages.cmake gives; without
  # LANGUAGES the scripts go by their numbers and have none.
  include(${CMAKE_CURRENT_LIST_DIR}/Languages.cmake)
  set(kvx_codes)
  foreach(script IN LISTS SCRIPTS)
    list(LENGTH kvx_codes number)
    set(code ${number})
    if(LANGUAGES)
      list(GET LANGUAGES ${number} code)
    endif()
    list(APPEND kvx_codes ${code})
    set(kvx_script_${code} ${script})
  endforeach()
  list(GET kvx_codes 0 kvx_reference)
  kvx_catalogue_data(kvx_codes kvx_script_ ${kvx_reference})
  kvx_write_generated(${DATA} "${kvx_json}")
  return()
endif()

set(KVPROPST_CATALOGUE_ORDER ${KVPROPST_LANGUAGES})
list(REMOVE_ITEM KVPROPST_CATALOGUE_ORDER ${KVPROPST_LANGUAGE})
list(PREPEND KVPROPST_CATALOGUE_ORDER ${KVPROPST_LANGUAGE})
foreach(code IN LISTS KVPROPST_CATALOGUE_ORDER)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${KVPROPST_CATALOGUE_${code}})
endforeach()
list(GET KVPROPST_LANGUAGES 0 kvx_reference)
kvx_catalogue_data(KVPROPST_CATALOGUE_ORDER KVPROPST_CATALOGUE_ ${kvx_reference})
foreach(code IN LISTS KVPROPST_CATALOGUE_ORDER)
  if(kvx_windows_id_${code} STREQUAL "")
    message(FATAL_ERROR
      "${KVPROPST_CATALOGUE_${code}}: no LANGUAGE statement with a primary and a sub-language")
  endif()
endforeach()

set(kvx_catalogues_dir ${PROJECT_BINARY_DIR}/generated)
kvx_write_generated(${kvx_catalogues_dir}/catalogue_languages.inc "${kvx_languages_inc}")
kvx_write_generated(${kvx_catalogues_dir}/catalogue_texts.inc "${kvx_texts_inc}")
kvx_write_generated(${kvx_catalogues_dir}/catalogues.json "${kvx_json}")
list(JOIN kvx_ids_${KVPROPST_LANGUAGE} ",\n" kvx_ids)
kvx_write_generated(${PROJECT_BINARY_DIR}/src/frame/generated/catalogue_ids.inc
  "// The ids of ${KVPROPST_CATALOGUE}; generated, do not edit.\n${kvx_ids},\n")
if(WIN32)
  set(KVPROPST_CATALOGUES_RC ${kvx_catalogues_dir}/catalogues.rc)
  set(kvx_rc "// Every catalogue of this build; generated.\n")
  foreach(code IN LISTS KVPROPST_CATALOGUE_ORDER)
    string(APPEND kvx_rc "#include \"${KVPROPST_CATALOGUE_${code}}\"\n")
  endforeach()
  kvx_write_generated(${KVPROPST_CATALOGUES_RC} "${kvx_rc}")
endif()
list(JOIN KVPROPST_CATALOGUE_ORDER " " kvx_languages_text)
message(STATUS "Catalogues for sessions: ${kvx_languages_text}")
