# Fails unless the values of the header's constants equal the list: the
# enumerators of its enums and its KVX_ macros, each as the compiler sees
# it. These are ABI that no function's type carries (a row index is an
# int32_t), so abidiff cannot see them. A changed value, a constant the list
# has and the header lacks, and one the header has and the list lacks all
# fail. With UPDATE=ON (tools/update-abi.sh) it writes the list instead,
# when docs/abi.md allows the change: constants added, or a new major
# version.
# Usage: cmake -DHEADER=kvpropst.h -DLIST=constants.txt -DCC=cc -DWORK=dir
#              [-DUPDATE=ON] -P CheckConstants.cmake
cmake_minimum_required(VERSION 3.25)

# Macros of the header that are no value.
set(attributes KVX_CALL KVX_API)

file(READ "${HEADER}" header)
string(REGEX MATCHALL "#[ \t]*define[ \t]+KVX_[A-Za-z0-9_]+[ \t\n]" defines "${header}")
list(TRANSFORM defines REPLACE "^#[ \t]*define[ \t]+([A-Za-z0-9_]+).*" "\\1")
set(names "")
foreach(name IN LISTS defines)
  if(NOT name IN_LIST attributes AND NOT name IN_LIST names)
    list(APPEND names ${name})
  endif()
endforeach()
string(REGEX MATCHALL "typedef[ \t]+enum[^{]*{[^}]*}" enums "${header}")
foreach(enum IN LISTS enums)
  string(REGEX REPLACE "/[*]([^*]|[*]+[^*/])*[*]+/" "" enum "${enum}")
  string(REGEX REPLACE "^[^{]*{" "" body "${enum}")
  string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*[ \t\n]*(=[^,}]*)?(,|})" members "${body}")
  list(TRANSFORM members REPLACE "^([A-Za-z0-9_]+).*" "\\1")
  list(APPEND names ${members})
endforeach()
if(NOT names)
  message(FATAL_ERROR "${HEADER}: no constants found")
endif()

# The compiler's values, with the header's major version, which the list
# is for.
file(MAKE_DIRECTORY "${WORK}")
set(program "#include <stdio.h>\n#include \"kvpropst.h\"\nint main(void) {\n"
            "    printf(\"major %d\\n\", KVPROPST_VERSION_MAJOR);\n")
foreach(name IN LISTS names)
  string(APPEND program "    printf(\"${name} %lld\\n\", (long long)(${name}));\n")
endforeach()
string(APPEND program "    return 0;\n}\n")
file(WRITE "${WORK}/constants.c" "${program}")
cmake_path(GET HEADER PARENT_PATH header_dir)
execute_process(COMMAND ${CC} -std=c11 -I${header_dir} -o ${WORK}/constants ${WORK}/constants.c
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the constants of ${HEADER} do not compile as values:\n${output}")
endif()
execute_process(COMMAND ${WORK}/constants RESULT_VARIABLE status OUTPUT_VARIABLE values)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${WORK}/constants failed")
endif()

# The NAME VALUE lines of a text (the program's output, the list), as the
# names in OUT and each value in OUT_<name>.
function(kvx_read_constants text out)
  string(REGEX MATCHALL "(^|\n)[A-Za-z_][A-Za-z0-9_]* -?[0-9]+" lines "${text}")
  set(found "")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    string(REPLACE " " ";" pair "${line}")
    list(GET pair 0 name)
    list(GET pair 1 value)
    list(APPEND found ${name})
    set(${out}_${name} ${value} PARENT_SCOPE)
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()
kvx_read_constants("${values}" now)
set(kept "")
if(EXISTS "${LIST}")
  file(READ "${LIST}" list_text)
  kvx_read_constants("${list_text}" kept)
endif()

set(changed "")
set(gone "")
set(added "")
foreach(name IN LISTS kept)
  if(NOT DEFINED now_${name})
    list(APPEND gone "${name} ${kept_${name}} is in ${LIST}, not in ${HEADER}")
  elseif(NOT now_${name} STREQUAL kept_${name})
    list(APPEND changed "${name} is ${now_${name}} in ${HEADER}, ${kept_${name}} in ${LIST}")
  endif()
endforeach()
foreach(name IN LISTS now)
  if(NOT DEFINED kept_${name})
    list(APPEND added "${name} ${now_${name}} is in ${HEADER}, not in ${LIST}")
  endif()
endforeach()

if(NOT UPDATE)
  set(differences ${changed} ${gone} ${added})
  if(NOT differences)
    list(LENGTH now count)
    math(EXPR count "${count} - 1") # the major version
    message(STATUS "${HEADER}: the ${count} values of ${LIST}")
    return()
  endif()
  list(JOIN differences "\n  " differences)
  set(advice "")
  if(added AND NOT changed AND NOT gone)
    string(CONCAT advice "\nA constant added in a minor version needs the list updated in "
                         "the same commit: run tools/update-abi.sh (docs/abi.md).")
  endif()
  message(NOTICE "The constants differ from ${LIST}:\n  ${differences}${advice}")
  message(FATAL_ERROR "the header's constants differ from the list")
endif()

if((changed OR gone) AND kept AND now_major STREQUAL kept_major)
  set(refused ${changed} ${gone})
  list(JOIN refused "\n  " refused)
  message(NOTICE "${LIST} not updated: only a new major version may change or remove a "
                 "value:\n  ${refused}")
  message(FATAL_ERROR "the list was not updated")
endif()
set(lines "")
foreach(name IN LISTS now)
  string(APPEND lines "${name} ${now_${name}}\n")
endforeach()
file(WRITE "${LIST}"
  "# The values of kvpropst.h's constants that no function's type carries,\n"
  "# for its major version; cmake/CheckConstants.cmake compares the header\n"
  "# with them and tools/update-abi.sh writes them (docs/abi.md).\n"
  "${lines}")
message(STATUS "${LIST} written")
