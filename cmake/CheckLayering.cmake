# Fails unless every include between the folders of src/ points down the
# layers, naming each file and include that does not:
#
#   platform <- frame  <- sharedmaps <- {shooting, imagedisplay}
#               fields <- sharedmaps
#               fields <- imageprop
#   {shooting, imagedisplay} <- session
#   {session, imageprop} <- src/ itself (the exported functions)
#
#   platform      the only code that knows the operating system
#   fields        reading and writing record fields: bytes, texts, numbers
#   frame         display rows, value maps and catalogue texts
#   sharedmaps    the maps and formats both display tables use
#   shooting      the shooting-parameter table and KvxSetShootingPrm
#   imagedisplay  the image-property table and KvxSetImageProp
#   imageprop     the builder, KvxMakeImageProp, and its stream reading
#   session       sessions: both tables of a caller's own, in any language
#
# A folder includes its own files and those of the folders it stands on,
# directly or further down; frame and fields include none of each other,
# nor do shooting, imagedisplay and imageprop, and a folder outside this
# list is an error until it is given its place here.
# Usage: cmake -DSOURCE_DIR=path/to/src -P CheckLayering.cmake
cmake_minimum_required(VERSION 3.25)

set(below_platform "")
set(below_fields "")
set(below_frame platform)
set(below_sharedmaps frame fields platform)
set(below_shooting sharedmaps frame fields platform)
set(below_imagedisplay sharedmaps frame fields platform)
set(below_imageprop fields platform)
set(below_session shooting imagedisplay sharedmaps frame fields platform)
set(below_. session shooting imagedisplay imageprop sharedmaps frame fields platform)
set(layers platform fields frame sharedmaps shooting imagedisplay imageprop session .)

if(NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "SOURCE_DIR is not a folder: ${SOURCE_DIR}")
endif()
cmake_path(ABSOLUTE_PATH SOURCE_DIR NORMALIZE OUTPUT_VARIABLE root)
string(REGEX REPLACE "/$" "" root "${root}")
cmake_path(GET root PARENT_PATH top)

# The folder of src/ that holds `file` ("." for src/ itself), or "" outside.
# `shown` is that folder as a message names it.
function(folder_of file out shown)
  cmake_path(IS_PREFIX root "${file}" NORMALIZE inside)
  if(inside)
    cmake_path(RELATIVE_PATH file BASE_DIRECTORY "${root}" OUTPUT_VARIABLE relative)
  endif()
  if(NOT inside)
    set(${out} "" PARENT_SCOPE)
  elseif(relative MATCHES "^([^/]+)/")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
    set(${shown} "${CMAKE_MATCH_1}/" PARENT_SCOPE)
  else()
    set(${out} "." PARENT_SCOPE)
    set(${shown} "src/" PARENT_SCOPE)
  endif()
endfunction()

file(GLOB_RECURSE sources LIST_DIRECTORIES false
     "${root}/*.h" "${root}/*.hpp" "${root}/*.c" "${root}/*.cpp" "${root}/*.inc")
list(SORT sources)
set(problems "")
set(count 0)
set(edges 0)
foreach(source IN LISTS sources)
  folder_of("${source}" from from_shown)
  cmake_path(RELATIVE_PATH source BASE_DIRECTORY "${top}" OUTPUT_VARIABLE shown)
  if(NOT from IN_LIST layers)
    string(APPEND problems "${shown}: folder ${from_shown} has no place in the layers\n")
    math(EXPR count "${count} + 1")
    continue()
  endif()
  cmake_path(GET source PARENT_PATH here)
  file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
      continue()
    endif()
    set(written "${CMAKE_MATCH_2}")
    # Where the compiler finds it: a quoted name beside the file first, then
    # under src/. Headers found elsewhere (the interface, the system, files
    # generated in the build) are no edge between folders.
    set(target "")
    if(CMAKE_MATCH_1 STREQUAL "\"" AND EXISTS "${here}/${written}")
      set(target "${here}/${written}")
    elseif(EXISTS "${root}/${written}")
      set(target "${root}/${written}")
    endif()
    if(target STREQUAL "")
      continue()
    endif()
    cmake_path(NORMAL_PATH target)
    folder_of("${target}" to to_shown)
    if(to STREQUAL "" OR to STREQUAL from)
      continue()
    endif()
    math(EXPR edges "${edges} + 1")
    if(NOT to IN_LIST below_${from})
      if(below_${from} STREQUAL "")
        set(allowed "no other folder")
      else()
        list(TRANSFORM below_${from} APPEND "/" OUTPUT_VARIABLE allowed)
        string(REPLACE ";" ", " allowed "${allowed}")
      endif()
      string(APPEND problems "${shown}: #include \"${written}\" reaches ${to_shown}; "
                             "${from_shown} may include ${allowed}\n")
      math(EXPR count "${count} + 1")
    endif()
  endforeach()
endforeach()

if(count GREATER 0)
  message(NOTICE "${problems}")
  message(FATAL_ERROR "${count} includes against the layers of src/")
endif()
message(STATUS "Layers hold: ${edges} includes between the folders of src/")
