# Installs the build into a fresh prefix and uses the installed tree as a
# user does. On POSIX: the installed tool runs with no library search path,
# also after the tree is moved, and programs build against the moved tree
# (C and C++ through the CMake package, C through pkg-config) and run. On
# Windows: the files the README names are there, and the installed tool and
# a C program linked with the import library run beside the DLL.
#   -DBUILD_DIR -DWORK -DSOURCE -DGENERATOR -DCONFIG -DCC -DSANITIZE -DVERSION
#   -DBINDIR -DLIBDIR -DINCLUDEDIR -DDOCDIR -DTOOL=ON|OFF [-DEMULATOR=wine]
file(REMOVE_RECURSE "${WORK}")
set(prefix "${WORK}/prefix")

include(${CMAKE_CURRENT_LIST_DIR}/../support/run_command.cmake)

function(expect_files root)
  foreach(file IN LISTS ARGN)
    if(NOT EXISTS "${root}/${file}")
      message(FATAL_ERROR "not installed: ${root}/${file}")
    endif()
  endforeach()
endfunction()

function(expect_version tool)
  kvx_run(${EMULATOR} "${tool}" --version)
  if(NOT run_output MATCHES "${VERSION}")
    message(FATAL_ERROR "${tool} --version does not give ${VERSION}:\n${run_output}")
  endif()
endfunction()

set(config)
if(CONFIG)
  set(config --config "${CONFIG}")
endif()
kvx_run(${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${prefix}" ${config})

set(common ${INCLUDEDIR}/kvpropst.h ${INCLUDEDIR}/kvpropst.hpp
    ${LIBDIR}/cmake/KvPropSt/KvPropStConfig.cmake ${LIBDIR}/pkgconfig/kvpropst.pc
    ${DOCDIR}/LICENSE)

if(EMULATOR)
  set(tool_file)
  if(TOOL)
    set(tool_file ${BINDIR}/kvpropst.exe)
  endif()
  expect_files("${prefix}" ${common} ${BINDIR}/KvPropSt.dll ${LIBDIR}/KvPropSt.dll.a
               ${LIBDIR}/KvPropSt.lib ${LIBDIR}/KvPropSt.def ${tool_file})
  if(TOOL)
    expect_version("${prefix}/${BINDIR}/kvpropst.exe")
  endif()
  set(program "${prefix}/${BINDIR}/consumer.exe")
  kvx_run("${CC}" -std=c11 -Wall -Werror "${SOURCE}/../support/consumer.c" -o "${program}"
      "-I${prefix}/${INCLUDEDIR}" "-L${prefix}/${LIBDIR}" -lKvPropSt)
  kvx_run(${EMULATOR} "${program}")
  message(STATUS "import-library consumer: ${run_output}")
  return()
endif()

set(tool_file)
if(TOOL)
  set(tool_file ${BINDIR}/kvpropst)
endif()
expect_files("${prefix}" ${common} ${LIBDIR}/libKvPropSt.so ${LIBDIR}/libKvPropSt.so.1
             ${tool_file})
find_program(READELF readelf)
if(READELF)
  kvx_run(${READELF} -d "${prefix}/${LIBDIR}/libKvPropSt.so.1")
  if(NOT run_output MATCHES "SONAME[^\n]*libKvPropSt\\.so\\.1\\]")
    message(FATAL_ERROR "no versioned SONAME:\n${run_output}")
  endif()
  # Only a run path relative to the tool: one into the build tree would let
  # the checks below pass on the build's library.
  if(TOOL)
    kvx_run(${READELF} -d "${prefix}/${BINDIR}/kvpropst")
    string(REGEX MATCHALL "R(UN)?PATH[^\n]*" paths "${run_output}")
    if(NOT paths MATCHES "^RUNPATH[^\n]*\\[\\$ORIGIN/[^]:]*\\]$")
      message(FATAL_ERROR "the installed tool's run path is not relative to it: ${paths}")
    endif()
  endif()
endif()

# pkg-config names the prefix in plain paths.
set(ENV{PKG_CONFIG_PATH} "${prefix}/${LIBDIR}/pkgconfig")
kvx_run(pkg-config --cflags --libs kvpropst)
string(STRIP "${run_output}" flags)
if(NOT flags STREQUAL "-I${prefix}/${INCLUDEDIR} -L${prefix}/${LIBDIR} -lKvPropSt")
  message(FATAL_ERROR "pkg-config gives the flags '${flags}' for ${prefix}")
endif()

# The installed tool, then the same tree moved elsewhere.
set(moved "${WORK}/moved")
if(TOOL)
  expect_version("${prefix}/${BINDIR}/kvpropst")
  file(RENAME "${prefix}" "${moved}")
  expect_version("${moved}/${BINDIR}/kvpropst")
  kvx_run("${moved}/${BINDIR}/kvpropst" demo)
else()
  file(RENAME "${prefix}" "${moved}")
endif()

# A sanitized library needs its runtime linked into the program.
set(extra)
if(SANITIZE)
  set(extra -fsanitize=address,undefined)
endif()
string(REPLACE ";" " " extra_flags "${extra}")

# The CMake package, with no language level set by the consumer.
foreach(language c cpp)
  set(build "${WORK}/${language}-consumer")
  kvx_run(${CMAKE_COMMAND} -S "${SOURCE}/${language}" -B "${build}" -G "${GENERATOR}"
      "-DCMAKE_PREFIX_PATH=${moved}" "-DCMAKE_BUILD_TYPE=${CONFIG}"
      "-DCMAKE_EXE_LINKER_FLAGS=${extra_flags}")
  kvx_run(${CMAKE_COMMAND} --build "${build}")
  kvx_run("${build}/consumer")
  message(STATUS "find_package consumer (${language}): ${run_output}")
endforeach()

# pkg-config of the moved tree, which --define-prefix finds from the file's
# place, with the run path taken from it.
set(ENV{PKG_CONFIG_PATH} "${moved}/${LIBDIR}/pkgconfig")
kvx_run(pkg-config --define-prefix --cflags --libs kvpropst)
string(STRIP "${run_output}" flags)
separate_arguments(flags UNIX_COMMAND "${flags}")
kvx_run(pkg-config --define-prefix --variable=libdir kvpropst)
string(STRIP "${run_output}" libdir)
if(NOT libdir STREQUAL "${moved}/${LIBDIR}")
  message(FATAL_ERROR "pkg-config gives the library folder ${libdir}, not ${moved}/${LIBDIR}")
endif()
kvx_run("${CC}" -std=c11 -Wall -Werror "${SOURCE}/../support/consumer.c" -o "${WORK}/pc-consumer"
    ${flags} "-Wl,-rpath,${libdir}" ${extra})
kvx_run("${WORK}/pc-consumer")
message(STATUS "pkg-config consumer: ${run_output}")
