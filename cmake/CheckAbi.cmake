# Fails unless the library's ABI, as abidw reads it from its debug
# information, has no change from the baseline (abidiff): no function, type,
# record layout, symbol version or SONAME differs, and nothing was added.
# With UPDATE=ON (tools/update-abi.sh) it writes the baseline instead,
# when docs/abi.md allows the change: the baseline and the library have
# different SONAMEs (a new major version), or the library only adds
# functions, each in the version node NODE of the header's version.
# Usage: cmake -DLIBRARY=path -DHEADERS=dir -DBASELINE=file -DABIDW=abidw
#              -DABIDIFF=abidiff -DWORK=dir [-DUPDATE=ON -DNODE=KVPROPST_x.y]
#              -P CheckAbi.cmake
# HEADERS is the folder of the public header: types declared elsewhere
# are the library's own (a session's layout), which abidw leaves opaque.
cmake_minimum_required(VERSION 3.25)

file(MAKE_DIRECTORY "${WORK}")
set(current "${WORK}/current.abi")
# Locations as bare file names, so that the baseline does not depend on
# where the tree is; abidiff does not compare them.
execute_process(
  COMMAND ${ABIDW} --no-corpus-path --no-comp-dir-path --short-locs --type-id-style hash
          --drop-private-types --exported-interfaces-only --headers-dir ${HEADERS}
          --out-file ${current} ${LIBRARY}
  RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "abidw failed on ${LIBRARY}:\n${errors}")
endif()

# Without debug information abidw sees the symbols alone, and abidiff could
# not tell a changed record.
file(READ "${current}" abi)
string(REGEX MATCHALL "<elf-symbol name='[^']+'[^>]* type='func-type'" symbols "${abi}")
string(REGEX MATCHALL "<function-decl name='[^']+'[^>]* elf-symbol-id=" declared "${abi}")
list(LENGTH symbols symbol_count)
list(LENGTH declared declared_count)
if(symbol_count EQUAL 0 OR NOT symbol_count EQUAL declared_count)
  message(FATAL_ERROR "${LIBRARY}: ${declared_count} of its ${symbol_count} exported functions "
                      "have debug information; every one needs it")
endif()

if(UPDATE AND NOT EXISTS "${BASELINE}")
  file(COPY_FILE "${current}" "${BASELINE}")
  message(STATUS "${BASELINE} written")
  return()
endif()

execute_process(COMMAND ${ABIDIFF} ${BASELINE} ${current}
                RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE errors)
# abidiff's status: bit 0 an error, bit 1 a usage error, bit 2 a change,
# bit 3 an incompatible one.
if(status MATCHES "^[0-9]+$")
  math(EXPR failed "${status} & 3")
else()
  set(failed 1)
endif()
if(failed)
  message(FATAL_ERROR "abidiff failed (${status}):\n${errors}${report}")
endif()
math(EXPR incompatible "${status} & 8")

# symbol@version of every exported function of an ABI file.
function(kvx_abi_symbols abi_text out)
  string(REGEX MATCHALL "<elf-symbol name='[^']+' version='[^']*'" found "${abi_text}")
  list(TRANSFORM found REPLACE "<elf-symbol name='([^']+)' version='([^']*)'" "\\1@\\2")
  set(${out} ${found} PARENT_SCOPE)
endfunction()

if(NOT UPDATE)
  if(status EQUAL 0)
    message(STATUS "${LIBRARY}: the ABI of ${BASELINE}")
    return()
  endif()
  if(incompatible)
    string(CONCAT what "an incompatible change: a program built against the baseline may "
                       "fail with this library")
  else()
    string(CONCAT what "a change: a type or a function changed, or the library adds a "
                       "function. A function added in a minor version needs the baseline "
                       "updated in the same commit: run tools/update-abi.sh (docs/abi.md "
                       "says when that is allowed)")
  endif()
  # The report as abidiff wrote it, unwrapped.
  message(NOTICE "${LIBRARY} differs from the ABI of ${BASELINE},\n${what}.\n\n${report}")
  message(FATAL_ERROR "the library's ABI differs from the baseline")
endif()

# Updating: what docs/abi.md allows.
file(READ "${BASELINE}" old)
string(REGEX MATCH "soname='[^']*'" old_soname "${old}")
string(REGEX MATCH "soname='[^']*'" new_soname "${abi}")
if(status EQUAL 0)
  message(STATUS "${BASELINE}: no ABI change; written anew")
elseif(NOT old_soname STREQUAL new_soname)
  message(STATUS "${BASELINE}: a new major version (${old_soname} to ${new_soname}); written anew")
else()
  kvx_abi_symbols("${old}" old_symbols)
  kvx_abi_symbols("${abi}" new_symbols)
  set(added ${new_symbols})
  list(REMOVE_ITEM added ${old_symbols})
  set(refused "")
  if(incompatible)
    list(APPEND refused "the change is incompatible: only a new major version may make it")
  endif()
  if(NOT report MATCHES "Functions changes summary: 0 Removed, 0 Changed[^,]*, [1-9][0-9]* Added"
     OR NOT report MATCHES "Variables changes summary: 0 Removed, 0 Changed[^,]*, 0 Added"
     OR report MATCHES "[1-9][0-9]* Removed[^\n]* not referenced by debug info")
    list(APPEND refused "a minor version may only add functions")
  endif()
  foreach(symbol IN LISTS added)
    string(REGEX REPLACE "^[^@]*@" "" node "${symbol}")
    if(NOT node STREQUAL NODE)
      list(APPEND refused "${symbol}: a function added in this version belongs in ${NODE}")
    endif()
  endforeach()
  if(refused)
    list(JOIN refused "\n  " refused)
    message(NOTICE "${BASELINE} not updated:\n  ${refused}\n\n${report}")
    message(FATAL_ERROR "the baseline was not updated")
  endif()
  list(JOIN added " " added)
  message(STATUS "${BASELINE}: adds ${added}")
endif()
file(COPY_FILE "${current}" "${BASELINE}")
