# Installation: the library, both headers, a CMake package, a pkg-config
# file, the licence text and the changelog; on Windows also the
# module-definition file and the MSVC import library beside the MinGW one;
# and the kvpropst tool when it is built, on POSIX with its manual page and
# bash completion. Each file belongs to the component of the package that
# ships it: Runtime (the library to run with), Development (what builds
# against it), Tool, and Licence and Documentation (the licence text and the
# changelog of a plain install; each package carries its own copies in the
# form its platform expects, cmake/Package.cmake).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(KVPROPST_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/KvPropSt)

target_include_directories(KvPropSt PUBLIC $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)

install(TARGETS KvPropSt KvPropStCxx EXPORT KvPropStTargets
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Runtime
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Runtime NAMELINK_COMPONENT Development
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development)
install(FILES include/kvpropst.h include/kvpropst.hpp
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT Development)
if(WIN32)
  install(FILES ${KVPROPST_DEF_FILE} ${KVPROPST_MSVC_IMPORT_LIBRARY}
    DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development)
endif()
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT Licence)
install(FILES CHANGELOG.md DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT Documentation)

if(TARGET kvpropst)
  # The tool finds the library from its own place, so the installed tree
  # runs from any prefix and after it is moved.
  if(NOT WIN32)
    if(APPLE)
      set(KVPROPST_ORIGIN @loader_path)
    else()
      set(KVPROPST_ORIGIN $ORIGIN)
    endif()
    file(RELATIVE_PATH KVPROPST_BIN_TO_LIB ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
    set_target_properties(kvpropst PROPERTIES
      INSTALL_RPATH "${KVPROPST_ORIGIN}/${KVPROPST_BIN_TO_LIB}")
  endif()
  install(TARGETS kvpropst RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Tool)
  if(NOT WIN32)
    # The manual page (tools/kvpropst), compressed where gzip is at hand, as
    # Debian wants it, and the bash completion.
    set(manual ${PROJECT_BINARY_DIR}/kvpropst.1)
    find_program(KVPROPST_GZIP gzip)
    if(KVPROPST_GZIP)
      execute_process(COMMAND ${KVPROPST_GZIP} -9nc ${manual} OUTPUT_FILE ${manual}.gz
        COMMAND_ERROR_IS_FATAL ANY)
      set(manual ${manual}.gz)
    endif()
    install(FILES ${manual} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT Tool)
    install(FILES tools/kvpropst/kvpropst-completion.bash
      DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions RENAME kvpropst
      COMPONENT Tool)
  endif()
endif()

install(EXPORT KvPropStTargets NAMESPACE KvPropSt:: DESTINATION ${KVPROPST_CMAKE_DIR}
  COMPONENT Development)
configure_package_config_file(cmake/KvPropStConfig.cmake.in
  ${PROJECT_BINARY_DIR}/KvPropStConfig.cmake
  INSTALL_DESTINATION ${KVPROPST_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/KvPropStConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES
  ${PROJECT_BINARY_DIR}/KvPropStConfig.cmake
  ${PROJECT_BINARY_DIR}/KvPropStConfigVersion.cmake
  DESTINATION ${KVPROPST_CMAKE_DIR} COMPONENT Development)

# The pkg-config file names the prefix it is installed into, written when
# it is installed (cmake --install --prefix, and CPack's /usr), so that its
# folders are plain paths, which pkg-config leaves out where they are the
# system's. A tree moved since is read with pkg-config --define-prefix,
# which takes the prefix from the file's own place. The Windows ZIP unpacks
# anywhere, so its files find the prefix from their place instead.
set(KVPROPST_PC_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
foreach(dir LIBDIR INCLUDEDIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
    set(KVPROPST_PC_${dir} "${CMAKE_INSTALL_${dir}}")
  else()
    set(KVPROPST_PC_${dir} "\${prefix}/${CMAKE_INSTALL_${dir}}")
  endif()
endforeach()
if(WIN32)
  file(RELATIVE_PATH up /root/${KVPROPST_PC_DIR} /root)
  set(KVPROPST_PC_PREFIX "\${pcfiledir}/${up}")
  configure_file(cmake/kvpropst.pc.in ${PROJECT_BINARY_DIR}/kvpropst.pc @ONLY)
else()
  # Left for the install step to fill in.
  set(KVPROPST_PC_PREFIX "@KVPROPST_PC_PREFIX@")
  configure_file(cmake/kvpropst.pc.in ${PROJECT_BINARY_DIR}/kvpropst.pc.in @ONLY)
  install(CODE "
    cmake_path(ABSOLUTE_PATH CMAKE_INSTALL_PREFIX NORMALIZE OUTPUT_VARIABLE KVPROPST_PC_PREFIX)
    string(REGEX REPLACE \"(.)/$\" \"\\\\1\" KVPROPST_PC_PREFIX \"\${KVPROPST_PC_PREFIX}\")
    configure_file(\"${PROJECT_BINARY_DIR}/kvpropst.pc.in\" \"${PROJECT_BINARY_DIR}/kvpropst.pc\" @ONLY)
    " COMPONENT Development)
endif()
install(FILES ${PROJECT_BINARY_DIR}/kvpropst.pc DESTINATION ${KVPROPST_PC_DIR}
  COMPONENT Development)
