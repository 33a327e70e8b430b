# Fails, naming the library or symbol, when the shared library depends on
# more than the C runtime: a NEEDED entry beyond libc and libm, or an
# undefined symbol of the C++ runtime or the unwinder.
# Usage: cmake -DLIBRARY=path -DREADELF=readelf -DNM=nm [-DSANITIZE=ON]
#              -P check_c_runtime_only.cmake
# The sanitizer build also needs the sanitizer runtimes, and its driver adds
# libstdc++ for UndefinedBehaviorSanitizer's own use; their interceptors
# leave the C runtime's symbols unversioned. The symbol check holds there
# too: nothing of the C++ runtime may be called by the library itself.
set(allowed_needed "^libc\\.so\\.6$" "^libm\\.so\\.6$")
if(SANITIZE)
  list(APPEND allowed_needed "^libasan\\.so\\.[0-9]+$" "^libubsan\\.so\\.[0-9]+$"
       "^libstdc\\+\\+\\.so\\.6$")
endif()

execute_process(COMMAND ${READELF} -d ${LIBRARY} OUTPUT_VARIABLE dynamic RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${READELF} failed on ${LIBRARY}")
endif()
set(offending "")
string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[[^]]+\\]" needed_lines "${dynamic}")
foreach(line IN LISTS needed_lines)
  string(REGEX REPLACE ".*\\[([^]]+)\\]" "\\1" needed "${line}")
  set(ok FALSE)
  foreach(pattern IN LISTS allowed_needed)
    if(needed MATCHES "${pattern}")
      set(ok TRUE)
    endif()
  endforeach()
  if(NOT ok)
    list(APPEND offending "NEEDED ${needed}")
  endif()
endforeach()

execute_process(COMMAND ${NM} -D --undefined-only ${LIBRARY}
                OUTPUT_VARIABLE undefined RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} failed on ${LIBRARY}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${undefined}")
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^ *([UVWvw]) ([^ @]+)(@+([^ ]+))?$")
    continue()
  endif()
  set(kind "${CMAKE_MATCH_1}")
  set(name "${CMAKE_MATCH_2}")
  set(version "${CMAKE_MATCH_4}")
  set(symbol "${name}")
  if(version)
    string(APPEND symbol "@${version}")
  endif()
  # The C runtime's own __cxa_ functions are not the C++ runtime's.
  if(name MATCHES "^(_Z|__gxx_|_Unwind_)" OR
     (name MATCHES "^__cxa_" AND NOT name MATCHES "^__cxa_(finalize|atexit)$"))
    list(APPEND offending "${symbol}")
  elseif(version AND NOT version MATCHES "^GLIBC_")
    list(APPEND offending "${symbol}")
  elseif(NOT version AND kind STREQUAL "U" AND NOT SANITIZE)
    # Anything the C runtime defines carries its version.
    list(APPEND offending "${name} (unversioned)")
  endif()
endforeach()

if(offending)
  list(JOIN offending "\n  " report)
  message(FATAL_ERROR "${LIBRARY} needs more than the C runtime:\n  ${report}")
endif()
message(STATUS "${LIBRARY}: C runtime only")
