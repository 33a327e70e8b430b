# Installs the build into a fresh prefix and builds two consumers against
# it: one with find_package, one with pkg-config.
#   -DBUILD_DIR -DWORK -DCONSUMER -DGENERATOR -DCONFIG -DCC -DSANITIZE
file(REMOVE_RECURSE "${WORK}")
set(prefix "${WORK}/prefix")

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    string(REPLACE ";" " " shown "${ARGN}")
    message(FATAL_ERROR "failed (${rc}): ${shown}\n${out}\n${err}")
  endif()
  set(run_output "${out}" PARENT_SCOPE)
endfunction()

run(${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${prefix}" --config "${CONFIG}")

file(GLOB_RECURSE config_files "${prefix}/*/KvPropStConfig.cmake")
file(GLOB_RECURSE pc_files "${prefix}/*/kvpropst.pc")
file(GLOB_RECURSE sonames "${prefix}/*/libKvPropSt.so.1")
foreach(file "${prefix}/include/kvpropst.h" "${prefix}/include/kvpropst.hpp")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
if(NOT config_files OR NOT pc_files OR NOT sonames)
  message(FATAL_ERROR "missing from the install: config '${config_files}', "
                      "pkg-config '${pc_files}', library '${sonames}'")
endif()
find_program(READELF readelf)
if(READELF)
  run(${READELF} -d "${sonames}")
  if(NOT run_output MATCHES "SONAME[^\n]*libKvPropSt\\.so\\.1\\]")
    message(FATAL_ERROR "no versioned SONAME:\n${run_output}")
  endif()
endif()

# A sanitized library needs its runtime linked into the program.
set(extra)
if(SANITIZE)
  set(extra -fsanitize=address,undefined)
endif()

# find_package
string(REPLACE ";" " " extra_flags "${extra}")
run(${CMAKE_COMMAND} -S "${CONSUMER}" -B "${WORK}/cmake-consumer" -G "${GENERATOR}"
    "-DCMAKE_PREFIX_PATH=${prefix}" "-DCMAKE_BUILD_TYPE=${CONFIG}"
    "-DCMAKE_EXE_LINKER_FLAGS=${extra_flags}")
run(${CMAKE_COMMAND} --build "${WORK}/cmake-consumer")
run("${WORK}/cmake-consumer/consumer")
message(STATUS "find_package consumer: ${run_output}")

# pkg-config
get_filename_component(pc_dir "${pc_files}" DIRECTORY)
set(ENV{PKG_CONFIG_PATH} "${pc_dir}")
run(pkg-config --cflags --libs kvpropst)
string(STRIP "${run_output}" flags)
separate_arguments(flags UNIX_COMMAND "${flags}")
run(pkg-config --variable=libdir kvpropst)
string(STRIP "${run_output}" libdir)
run("${CC}" -std=c11 -Wall -Werror "${CONSUMER}/consumer.c" -o "${WORK}/pc-consumer"
    ${flags} "-Wl,-rpath,${libdir}" ${extra})
run("${WORK}/pc-consumer")
message(STATUS "pkg-config consumer: ${run_output}")
