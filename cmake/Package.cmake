# Packages made by CPack from the components of the install rules
# (cmake/Install.cmake), one CPack configuration a build tree:
# - Linux: a Debian package a component, `cpack` in a tree configured with
#   CMAKE_INSTALL_PREFIX=/usr;
# - Windows: one ZIP of both architectures, `cpack` in the 32-bit tree told
#   of the 64-bit one (KVPROPST_ZIP_BUILD_DIRS), each configured with its
#   own bin/ and lib/ folders (bin/x86, lib/x86; bin/x64, lib/x64).
# tools/package.sh makes all of them. Every package holds the licence text
# and the changelog, in the form its platform expects: Debian's copyright
# file and changelog.gz in each package's folder, LICENSE.txt and
# CHANGELOG.md beside a README for Windows users (docs/windows.md) at the
# top of the ZIP. Those files are installed only by a component install, as
# CPack makes one, and not by a plain `cmake --install`.
set(CPACK_PACKAGE_NAME KvPropSt)
set(CPACK_PACKAGE_VENDOR "the KvPropSt authors")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_STRIP_FILES ON)

if(WIN32)
  set(KVPROPST_ZIP_BUILD_DIRS "" CACHE STRING
      "Build trees of other Windows architectures whose installs the ZIP also holds")
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME KvPropSt-${PROJECT_VERSION}-windows)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
  set(components Runtime Development Archive)
  if(TARGET kvpropst)
    list(APPEND components Tool)
  endif()
  # One install a component and tree, all into the archive's one tree.
  set(CPACK_INSTALL_CMAKE_PROJECTS)
  foreach(tree IN ITEMS ${PROJECT_BINARY_DIR} ${KVPROPST_ZIP_BUILD_DIRS})
    foreach(component IN LISTS components)
      list(APPEND CPACK_INSTALL_CMAKE_PROJECTS ${tree} ${PROJECT_NAME} ${component} /)
    endforeach()
  endforeach()
  # Windows tools open a file by its extension.
  install(FILES docs/windows.md DESTINATION . RENAME README.md COMPONENT Archive
    EXCLUDE_FROM_ALL)
  install(FILES CHANGELOG.md DESTINATION . COMPONENT Archive EXCLUDE_FROM_ALL)
  install(FILES LICENSE DESTINATION . RENAME LICENSE.txt COMPONENT Archive EXCLUDE_FROM_ALL)
  include(CPack)
  return()
endif()
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
  return()
endif()

# Debian's names: the library package is named after the SONAME, the
# development package has none of its version.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME libkvpropst${PROJECT_VERSION_MAJOR})
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libkvpropst-dev)
set(CPACK_DEBIAN_TOOL_PACKAGE_NAME kvpropst)
set(CPACK_COMPONENTS_ALL Runtime Development)
if(TARGET kvpropst)
  list(APPEND CPACK_COMPONENTS_ALL Tool)
endif()
set(KVPROPST_PACKAGE_MAINTAINER "the KvPropSt authors <authors@kvpropst.invalid>"
    CACHE STRING "Maintainer of the Debian packages: name <address>")

set(CPACK_GENERATOR DEB)
# Each package's description begins with its own summary line.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SOURCE kvpropst)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${KVPROPST_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# dpkg-shlibdeps names the C and C++ runtimes; the packages of this project
# depend on each other at the exact version, and the tool's dependencies are
# read with this build's library at hand.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_LIBRARY_OUTPUT_DIRECTORY})
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS Runtime)
set(CPACK_COMPONENT_TOOL_DEPENDS Runtime)

# The library's package updates the loader's cache through Debian's trigger
# and has no maintainer scripts. CPack writes a postinst and a postrm that
# run ldconfig for any package whose files it reads to find a library
# (for its shlibs file or for dpkg-shlibdeps), so for this package it reads
# none: its shlibs file is written here, and its dependencies are read with
# dpkg-shlibdeps by the project configuration file below, when cpack runs.
set(debian_dir ${PROJECT_BINARY_DIR}/debian)
file(WRITE ${debian_dir}/triggers "activate-noawait ldconfig\n")
file(WRITE ${debian_dir}/shlibs "libKvPropSt ${PROJECT_VERSION_MAJOR} \
${CPACK_DEBIAN_RUNTIME_PACKAGE_NAME} (>= ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})\n")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA ${debian_dir}/triggers ${debian_dir}/shlibs)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SHLIBDEPS OFF)
set(depends_script [=[
# Written by cmake/Package.cmake: the Depends of the library's package, from
# dpkg-shlibdeps on a copy of the library in a package tree of its own.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(work "@debian_dir@/shlibdeps")
  file(REMOVE_RECURSE "${work}")
  file(MAKE_DIRECTORY "${work}/debian" "${work}/package/DEBIAN")
  file(WRITE "${work}/debian/control" "")
  file(COPY "$<TARGET_FILE:KvPropSt>" DESTINATION "${work}/package")
  execute_process(COMMAND dpkg-shlibdeps -O "package/$<TARGET_FILE_NAME:KvPropSt>"
    WORKING_DIRECTORY "${work}" RESULT_VARIABLE failed OUTPUT_VARIABLE depends
    ERROR_VARIABLE errors)
  if(failed OR NOT depends MATCHES "^shlibs:Depends=([^
]+)")
    message(FATAL_ERROR "dpkg-shlibdeps failed on the library: ${errors}")
  endif()
  set(CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS "${CMAKE_MATCH_1}")
endif()
]=])
string(CONFIGURE "${depends_script}" depends_script @ONLY)
file(GENERATE OUTPUT ${debian_dir}/cpack_project.cmake CONTENT "${depends_script}")
set(CPACK_PROJECT_CONFIG_FILE ${debian_dir}/cpack_project.cmake)

# The library's symbols file, made from the export table: each export at
# the release that brought its version node, so that a program's package
# depends on the release that has what the program calls, not on this one
# (generate_exports.py). The shlibs file stays for the tools that read only
# that.
if(KVPROPST_VERSION_SCRIPT)
  execute_process(
    COMMAND ${KVPROPST_PYTHON} ${kvx_export_generator} ${KVPROPST_EXPORT_TABLE}
            --symbols ${debian_dir}/symbols libKvPropSt.so.${PROJECT_VERSION_MAJOR}
            ${CPACK_DEBIAN_RUNTIME_PACKAGE_NAME} ${CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME}
    COMMAND_ERROR_IS_FATAL ANY)
  list(APPEND CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA ${debian_dir}/symbols)
endif()

set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_TOOL_PACKAGE_SECTION graphics)
# Each package's folder under /usr/share/doc holds the licence as Debian's
# machine-readable copyright file, the project's changelog and that of the
# package, which debian_files.py writes; it gives every language's name in
# lines of a description.
set(names "")
foreach(code IN LISTS KVPROPST_CATALOGUE_ORDER)
  list(APPEND names "${KVPROPST_LANGUAGE_NAME_${code}}")
endforeach()
execute_process(
  COMMAND ${KVPROPST_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/debian_files.py ${debian_dir}
          ${PROJECT_SOURCE_DIR} ${CPACK_DEBIAN_PACKAGE_SOURCE}
          ${PROJECT_VERSION} ${CPACK_DEBIAN_PACKAGE_RELEASE} "${KVPROPST_PACKAGE_MAINTAINER}" ${names}
  OUTPUT_VARIABLE carried COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md
             ${PROJECT_SOURCE_DIR}/LICENSE ${CMAKE_CURRENT_LIST_DIR}/debian_files.py)
set(language ${KVPROPST_LANGUAGE_NAME_${KVPROPST_LANGUAGE}})
set(about "KvPropSt turns the raw settings and properties of digital-camera pictures
into rows of name, value and unit texts for a photo application to show.
Its classic interface of nine functions gives ${language} texts; sessions
choose among all the languages the library carries, in UTF-8 or the
system's encoding:
${carried}")
string(TOLOWER "${PROJECT_DESCRIPTION}" summary)
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION "${summary} - shared library
${about}

This package holds the shared library.")
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION "${summary} - development files
${about}

This package holds the C header and the C++ header over it, the CMake
package (KvPropSt::KvPropSt, KvPropSt::Cxx) and the pkg-config file.")
set(CPACK_DEBIAN_TOOL_DESCRIPTION "${summary} - command-line tool
${about}

This package holds the kvpropst tool, which shows the display tables for
binary records or their JSON descriptions as a table, JSON or CSV.")

foreach(component IN LISTS CPACK_COMPONENTS_ALL)
  string(TOUPPER ${component} upper)
  install(FILES ${debian_dir}/copyright ${debian_dir}/changelog.Debian.gz ${debian_dir}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${CPACK_DEBIAN_${upper}_PACKAGE_NAME}
    COMPONENT ${component} EXCLUDE_FROM_ALL)
endforeach()
include(CPack)
