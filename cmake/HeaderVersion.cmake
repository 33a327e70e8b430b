# kvx_header_version(HEADER OUT) sets OUT to the version "MAJOR.MINOR.PATCH"
# that kvpropst.h declares: the one home of the project's version, so that
# a program can compare the header it was built with against the library.
function(kvx_header_version header out)
  file(STRINGS ${header} lines REGEX "^#define KVPROPST_VERSION_(MAJOR|MINOR|PATCH) +[0-9]+$")
  set(parts)
  foreach(part MAJOR MINOR PATCH)
    string(REGEX MATCH "KVPROPST_VERSION_${part} +([0-9]+)" _ "${lines}")
    if(CMAKE_MATCH_1 STREQUAL "")
      message(FATAL_ERROR "${header} lacks #define KVPROPST_VERSION_${part}")
    endif()
    list(APPEND parts ${CMAKE_MATCH_1})
  endforeach()
  list(JOIN parts "." version)
  set(${out} ${version} PARENT_SCOPE)
endfunction()
