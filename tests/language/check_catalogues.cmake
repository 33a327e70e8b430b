# Checks each language's resource script against the reference (the first):
# the same ids, no empty text, and in every text the same conversion
# specifications in the same order. A template with another conversion
# would make the display read an argument it was never given, one in
# another order would put the numbers in the wrong places. The date
# templates are the exception: strftime reads its fields from a struct tm,
# so each language writes day, month and year in its own order. Then the
# texts that the display puts into buffers of its own must fit them in
# UTF-8, the encoding that takes the most bytes, and the self-labelled
# texts must keep the columns of their values.
# Usage: cmake "-DSCRIPTS=reference.rc|other.rc|..." -P check_catalogues.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/ReadCatalogue.cmake)

# printf's and strftime's conversions alike: flags, width and precision,
# length or E/O modifiers, then the conversion character.
set(conversion "%[^A-Za-z%;]*[hlLqjztEO]*[A-Za-z%]")

# The strftime templates: their conversions may come in any order, and the
# year in four digits (%Y) where the reference has two (%y).
set(date_templates 5600)

# The fields of an entry "a|b|c" into the variables named after it.
macro(unpack entry)
  string(REPLACE "|" ";" unpacked "${entry}")
  foreach(field ${ARGN})
    list(POP_FRONT unpacked ${field})
  endforeach()
endmacro()

set(problems)
macro(problem text)
  list(APPEND problems "${text}")
endmacro()

# The conversions of text `id` in order, or a problem for a % that starts
# none; and in `key` what must equal the reference's: the same, or for a
# date template the same sorted, a year of two digits and one of four alike.
function(conversions_of id text out key)
  string(REGEX MATCHALL "${conversion}" found "${text}")
  string(REGEX REPLACE "${conversion}" "" rest "${text}")
  if(rest MATCHES "%")
    set(found "unfinished %")
  endif()
  set(parts ${found})
  if(id IN_LIST date_templates)
    list(TRANSFORM parts REPLACE "^%Y$" "%y")
    list(SORT parts)
  endif()
  list(JOIN found " " joined)
  list(JOIN parts " " joined_key)
  set(${out} "${joined}" PARENT_SCOPE)
  set(${key} "${joined_key}" PARENT_SCOPE)
endfunction()

# The display's own buffers: id, bytes with the zero, and the most bytes
# that filling in the conversions adds. 5100 and 5200 are loaded into 16
# bytes; 1058 is printed into 32 with seconds of up to five digits and one
# digit of tenths, 1059 with a frame rate of up to five digits; 5600 is
# printed into 64 with five numbers of two digits and a year of up to four
# (the shooting time's years, 1969 to 2038, in %Y). Every template is
# loaded into 64 bytes first.
set(buffers "5100|16|0" "5200|16|0" "1058|32|6" "1059|32|5" "5600|64|14")
set(template_buffer 64)

# Where the values of self-labelled texts begin, in columns: id, column,
# and EXACT or LATEST. The level words of the picture parameters follow
# the label and its blanks at 24; the numbers of the movie rows at 22 and
# 26, or earlier where the label takes more bytes in UTF-8 than the buffer
# leaves it.
set(columns)
foreach(id 3301 3302 3303 3400 3401 3402 3500 3501 3502)
  list(APPEND columns "${id}|24|EXACT")
endforeach()
list(APPEND columns "1058|22|LATEST" "1059|26|LATEST")

# The columns of `text` as the ANSI code pages and terminals count them:
# one for each character of one or two bytes in UTF-8 and for a half-width
# katakana, two for every other character of three or four bytes (the
# Japanese characters).
function(columns_of text out)
  string(HEX "${text}" hex)
  string(REGEX MATCHALL ".." bytes "${hex}")
  set(count 0)
  set(at 0)
  list(LENGTH bytes length)
  while(at LESS length)
    list(GET bytes ${at} byte)
    math(EXPR at "${at} + 1")
    if(byte MATCHES "^[89ab]")
      continue() # a continuation byte
    elseif(byte MATCHES "^[e-f]" AND at LESS length)
      math(EXPR next "${at} + 1")
      list(GET bytes ${at} second)
      set(third 00)
      if(next LESS length)
        list(GET bytes ${next} third)
      endif()
      # U+FF61 to U+FF9F: EF BD A1 to EF BE 9F
      if(byte STREQUAL "ef" AND ((second STREQUAL "bd" AND third MATCHES "^(a[1-9a-f]|b.)$")
                                 OR (second STREQUAL "be" AND third MATCHES "^[89]")))
        math(EXPR count "${count} + 1")
      else()
        math(EXPR count "${count} + 2")
      endif()
    else()
      math(EXPR count "${count} + 1")
    endif()
  endwhile()
  set(${out} ${count} PARENT_SCOPE)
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
kvx_read_catalogue("${reference}" ref)
foreach(id IN LISTS ref_IDS)
  conversions_of(${id} "${ref_${id}}" ref_conversions_${id} ref_key_${id})
endforeach()

foreach(script IN LISTS reference SCRIPTS)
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
    conversions_of(${id} "${text}" found key)
    if(NOT key STREQUAL ref_key_${id})
      set(expected "\"${ref_conversions_${id}}\"")
      if(id IN_LIST date_templates)
        string(APPEND expected " in any order")
      endif()
      problem("${script}: id ${id} has the conversions \"${found}\", expected ${expected}")
    endif()
    # The resource compiler's doubled quote is one byte of the text.
    string(REPLACE "\"\"" "\"" other_text_${id} "${text}")
  endforeach()

  foreach(entry IN LISTS buffers)
    unpack("${entry}" id size added)
    if(NOT DEFINED other_text_${id})
      continue()
    endif()
    string(REGEX REPLACE "${conversion}" "" fixed "${other_text_${id}}")
    string(LENGTH "${fixed}" bytes)
    math(EXPR filled "${bytes} + ${added}")
    if(filled GREATER_EQUAL size)
      math(EXPR most "${size} - 1")
      problem("${script}: id ${id} filled in takes ${filled} bytes in UTF-8, its buffer holds ${most}")
    endif()
  endforeach()
  foreach(id IN LISTS other_IDS)
    if(ref_conversions_${id} STREQUAL "" OR NOT DEFINED other_text_${id})
      continue()
    endif()
    string(LENGTH "${other_text_${id}}" bytes)
    if(bytes GREATER_EQUAL template_buffer)
      math(EXPR most "${template_buffer} - 1")
      problem("${script}: id ${id} takes ${bytes} bytes in UTF-8, the template buffer holds ${most}")
    endif()
  endforeach()

  foreach(entry IN LISTS columns)
    unpack("${entry}" id column rule)
    if(NOT DEFINED other_text_${id})
      continue()
    endif()
    set(text "${other_text_${id}}")
    if(rule STREQUAL "EXACT")
      string(FIND "${text}" " " blank REVERSE) # the value is the last word
    else()
      string(FIND "${text}" "%" blank)
      math(EXPR blank "${blank} - 1")
    endif()
    set(label "")
    if(blank GREATER_EQUAL 0)
      math(EXPR length "${blank} + 1")
      string(SUBSTRING "${text}" 0 ${length} label)
    endif()
    columns_of("${label}" at)
    if(NOT label MATCHES " $")
      problem("${script}: id ${id} has no blank before its value")
    elseif(rule STREQUAL "EXACT" AND NOT at EQUAL column)
      problem("${script}: id ${id} has its value at column ${at}, expected ${column}")
    elseif(rule STREQUAL "LATEST" AND at GREATER column)
      problem("${script}: id ${id} has its value at column ${at}, expected ${column} at the latest")
    endif()
  endforeach()
  foreach(id IN LISTS other_IDS)
    unset(other_text_${id})
  endforeach()
endforeach()

if(problems)
  # Indented lines are printed as they are, not wrapped.
  list(JOIN problems "\n  " report)
  message(FATAL_ERROR "The catalogues disagree:\n  ${report}")
endif()
list(LENGTH ref_IDS count)
message(STATUS "${count} ids, the same ids and conversions in every catalogue, each text within its buffer and columns")
