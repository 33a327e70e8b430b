# Checks each language's resource script against the reference (the first):
# the same ids, no empty text, and in every text the same conversion
# specifications in the same order. A template with another conversion
# would make the display read an argument it was never given.
# Usage: cmake "-DSCRIPTS=reference.rc|other.rc|..." -P check_catalogues.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/ReadCatalogue.cmake)

# printf's and strftime's conversions alike: flags, width and precision,
# length or E/O modifiers, then the conversion character.
set(conversion "%[^A-Za-z%;]*[hlLqjztEO]*[A-Za-z%]")

set(problems)
macro(problem text)
  list(APPEND problems "${text}")
endmacro()

# The conversions of `text` in order, or a problem for a % that starts none.
function(conversions_of text out)
  string(REGEX MATCHALL "${conversion}" found "${text}")
  string(REGEX REPLACE "${conversion}" "" rest "${text}")
  if(rest MATCHES "%")
    set(found "unfinished %")
  endif()
  list(JOIN found " " joined)
  set(${out} "${joined}" PARENT_SCOPE)
endfunction()

# Both platforms read the script as UTF-8, in one language.
function(check_structure script)
  file(STRINGS "${script}" pragma REGEX "^#pragma code_page\\(65001\\)[ \t]*$")
  if(NOT pragma)
    set(problems ${problems} "${script}: no #pragma code_page(65001)" PARENT_SCOPE)
  endif()
  file(STRINGS "${script}" languages REGEX "^[ \t]*LANGUAGE[ \t]")
  list(LENGTH languages count)
  if(NOT count EQUAL 1)
    set(problems ${problems} "${script}: ${count} LANGUAGE statements, expected 1" PARENT_SCOPE)
  endif()
endfunction()

string(REPLACE "|" ";" SCRIPTS "${SCRIPTS}")
list(POP_FRONT SCRIPTS reference)
check_structure("${reference}")
kvx_read_catalogue("${reference}" ref)
foreach(id IN LISTS ref_IDS)
  conversions_of("${ref_${id}}" ref_conversions_${id})
endforeach()

foreach(script IN LISTS SCRIPTS)
  check_structure("${script}")
  unset(other_IDS)
  kvx_read_catalogue("${script}" other)
  foreach(id IN LISTS ref_IDS)
    if(NOT DEFINED other_${id})
      problem("${script}: id ${id} is missing")
    endif()
  endforeach()
  foreach(id IN LISTS other_IDS)
    set(text "${other_${id}}")
    unset(other_${id})
    if(NOT DEFINED ref_${id})
      problem("${script}: id ${id} is not in ${reference}")
      continue()
    endif()
    if(text STREQUAL "")
      problem("${script}: id ${id} has an empty text")
    endif()
    conversions_of("${text}" found)
    if(NOT found STREQUAL ref_conversions_${id})
      set(expected "${ref_conversions_${id}}")
      problem("${script}: id ${id} has the conversions \"${found}\", expected \"${expected}\"")
    endif()
  endforeach()
endforeach()

if(problems)
  # Indented lines are printed as they are, not wrapped.
  list(JOIN problems "\n  " report)
  message(FATAL_ERROR "The catalogues disagree:\n  ${report}")
endif()
list(LENGTH ref_IDS count)
message(STATUS "${count} ids, the same ids and conversions in every catalogue")
