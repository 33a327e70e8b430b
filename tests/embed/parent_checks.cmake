# What an embedding project keeps for itself. kvx_note_parent() records the
# parent's settings before KvPropSt is added; kvx_check_parent() fails the
# configuration when KvPropSt changed any of them, configured more than the
# library, or hands its consumers more than its usage requirements.

set(kvx_parent_variables
  CMAKE_C_FLAGS CMAKE_CXX_FLAGS CMAKE_EXE_LINKER_FLAGS CMAKE_SHARED_LINKER_FLAGS
  CMAKE_C_STANDARD CMAKE_CXX_STANDARD CMAKE_CXX_STANDARD_REQUIRED CMAKE_CXX_EXTENSIONS
  CMAKE_POSITION_INDEPENDENT_CODE CMAKE_C_VISIBILITY_PRESET CMAKE_CXX_VISIBILITY_PRESET
  CMAKE_VISIBILITY_INLINES_HIDDEN CMAKE_RUNTIME_OUTPUT_DIRECTORY
  CMAKE_LIBRARY_OUTPUT_DIRECTORY CMAKE_ARCHIVE_OUTPUT_DIRECTORY)
set(kvx_parent_directory_properties
  COMPILE_OPTIONS COMPILE_DEFINITIONS INCLUDE_DIRECTORIES LINK_OPTIONS LINK_DIRECTORIES)

macro(kvx_note_parent)
  get_cmake_property(kvx_before_cache CACHE_VARIABLES)
  foreach(name IN LISTS kvx_parent_variables)
    set(kvx_before_${name} "${${name}}")
  endforeach()
  foreach(name IN LISTS kvx_parent_directory_properties)
    get_directory_property(kvx_before_property_${name} ${name})
  endforeach()
endmacro()

# `source` is the folder KvPropSt was added from.
function(kvx_check_parent source)
  foreach(name IN LISTS kvx_parent_variables)
    if(NOT "${${name}}" STREQUAL "${kvx_before_${name}}")
      message(FATAL_ERROR "KvPropSt changed ${name}: '${kvx_before_${name}}' -> '${${name}}'")
    endif()
  endforeach()
  foreach(name IN LISTS kvx_parent_directory_properties)
    get_directory_property(value ${name})
    if(NOT "${value}" STREQUAL "${kvx_before_property_${name}}")
      message(FATAL_ERROR "KvPropSt changed the directory's ${name}: ${value}")
    endif()
  endforeach()

  # New cache entries are KvPropSt's options, the install folders, the C++
  # compiler a C parent did not have, and CMake's own notes (project()
  # records the first version it is given); anything else means a package
  # was looked for.
  get_cmake_property(cache CACHE_VARIABLES)
  list(REMOVE_ITEM cache ${kvx_before_cache})
  list(FILTER cache EXCLUDE REGEX "^(KVPROPST_|KvPropSt_|CMAKE_INSTALL_|_GNUInstallDirs_)")
  list(FILTER cache EXCLUDE REGEX "^(CMAKE_CXX_|CMAKE_PROJECT_VERSION|FETCHCONTENT_)")
  if(cache)
    message(FATAL_ERROR "embedding KvPropSt added cache entries: ${cache}")
  endif()

  get_target_property(aliased KvPropSt::KvPropSt ALIASED_TARGET)
  get_target_property(cxx_aliased KvPropSt::Cxx ALIASED_TARGET)
  if(NOT aliased STREQUAL "KvPropSt" OR NOT cxx_aliased STREQUAL "KvPropStCxx")
    message(FATAL_ERROR "KvPropSt::KvPropSt and KvPropSt::Cxx are no aliases")
  endif()
  foreach(property INTERFACE_COMPILE_DEFINITIONS INTERFACE_COMPILE_FEATURES
                   INTERFACE_COMPILE_OPTIONS INTERFACE_LINK_OPTIONS)
    get_target_property(value KvPropSt ${property})
    if(value)
      message(FATAL_ERROR "KvPropSt hands its consumers ${property}: ${value}")
    endif()
  endforeach()

  # Only the library: no tests, tool, benchmark or fuzz targets, and none of
  # the packages that only those need.
  foreach(target kvpropst kvpropst_bench fuzz_make_image_prop gtest gtest_main gmock
                 GTest::gtest GTest::gmock nlohmann_json::nlohmann_json benchmark::benchmark)
    if(TARGET ${target})
      message(FATAL_ERROR "embedding KvPropSt configured ${target}")
    endif()
  endforeach()
  get_directory_property(folders DIRECTORY ${source} SUBDIRECTORIES)
  foreach(folder IN LISTS folders)
    if(NOT folder MATCHES "/src/[a-z]+$")
      message(FATAL_ERROR "embedding KvPropSt configured ${folder}")
    endif()
  endforeach()
  get_directory_property(tests DIRECTORY ${source} TESTS)
  if(tests)
    message(FATAL_ERROR "embedding KvPropSt added tests: ${tests}")
  endif()
endfunction()
