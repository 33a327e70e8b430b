# Prints the tag each of NAMES stands for by the build's rule
# (kvx_language_tag of cmake/Languages.cmake), a line "name=NAME<tab>TAG"
# each, the tag empty where none.
# Usage: cmake "-DNAMES=name;name..." -P language_tag.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/Languages.cmake)
foreach(name IN LISTS NAMES)
  kvx_language_tag("${name}" tag)
  message("name=${name}\t${tag}")
endforeach()
