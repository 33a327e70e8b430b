# Writes the sample descriptions into a header of string constants, so the
# demo needs no files at run time.
# Usage: cmake -DOUTPUT=samples.inc -DSAMPLES="name=file;..." -P EmbedSamples.cmake
set(body "// Generated from tools/kvpropst/samples; do not edit.\n")
foreach(sample IN LISTS SAMPLES)
  string(REGEX MATCH "^([A-Za-z]+)=(.*)$" matched "${sample}")
  set(name "${CMAKE_MATCH_1}")
  # Kept apart: the delimiter check below resets CMAKE_MATCH_<n>.
  set(file "${CMAKE_MATCH_2}")
  file(READ "${file}" text)
  if(text MATCHES "\\)kvxjson\"")
    message(FATAL_ERROR "${file} holds the raw-string delimiter")
  endif()
  string(APPEND body "inline constexpr std::string_view ${name} = R\"kvxjson(${text})kvxjson\";\n")
endforeach()
file(WRITE "${OUTPUT}.tmp" "${body}")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
