# Installation: the library, both headers, a CMake package and a pkg-config
# file; on Windows also the module-definition file beside the import library.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(KVPROPST_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/KvPropSt)

target_include_directories(KvPropSt PUBLIC $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)

install(TARGETS KvPropSt EXPORT KvPropStTargets
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} NAMELINK_COMPONENT Development
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES include/kvpropst.h include/kvpropst.hpp
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
if(WIN32)
  # Beside the MinGW import library: the MSVC one and the file both come from.
  install(FILES src/KvPropSt.def ${KVPROPST_MSVC_IMPORT_LIBRARY}
    DESTINATION ${CMAKE_INSTALL_LIBDIR})
endif()
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(TARGETS kvpropst RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(EXPORT KvPropStTargets NAMESPACE KvPropSt:: DESTINATION ${KVPROPST_CMAKE_DIR})
configure_package_config_file(cmake/KvPropStConfig.cmake.in
  ${PROJECT_BINARY_DIR}/KvPropStConfig.cmake
  INSTALL_DESTINATION ${KVPROPST_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/KvPropStConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES
  ${PROJECT_BINARY_DIR}/KvPropStConfig.cmake
  ${PROJECT_BINARY_DIR}/KvPropStConfigVersion.cmake
  DESTINATION ${KVPROPST_CMAKE_DIR})

# The pkg-config file finds the prefix from its own place, so the installed
# tree works wherever it is put (cmake --install --prefix included).
set(KVPROPST_PC_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_INCLUDEDIR}")
  set(KVPROPST_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
else()
  file(RELATIVE_PATH up /root/${KVPROPST_PC_DIR} /root)
  set(KVPROPST_PC_PREFIX "\${pcfiledir}/${up}")
endif()
foreach(dir LIBDIR INCLUDEDIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
    set(KVPROPST_PC_${dir} "${CMAKE_INSTALL_${dir}}")
  else()
    set(KVPROPST_PC_${dir} "\${prefix}/${CMAKE_INSTALL_${dir}}")
  endif()
endforeach()
configure_file(cmake/kvpropst.pc.in ${PROJECT_BINARY_DIR}/kvpropst.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/kvpropst.pc DESTINATION ${KVPROPST_PC_DIR})
