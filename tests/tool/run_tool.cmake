# Runs kvpropst once and checks what it did.
#   -DTOOL=path [-DEMULATOR="program|arg"] -DARGS="arg|arg" [-DINPUT=stdin-file]
#   -DWORK=dir (the working directory, made empty first)
#   [-DEXIT=n] (default 0)
#   [-DGOLDEN=file]          standard output must equal the file, with the
#                            source tree's folder (SOURCE_ROOT) as SOURCE/
#   [-DOUTPUT=regex]         standard output must match
#   [-DERROR=regex]          the one line on standard error must match
#   [-DROUND_TRIP=image|shooting] ARGS writes rec.bin (--record-out); then
#                            reading it back must give the same output
#   [-DRECORD_GOLDEN=file]   with ROUND_TRIP: rec.bin must equal the file
#                            byte for byte (records are little-endian on
#                            every host)
#   [-DKEEP=file]            a file that exists before and must be unchanged
#   [-DEXISTING=file]        a file that exists before, for the run to replace
#   [-DREAD_ONLY=file]       a file that exists before with mode 444 and must
#                            be unchanged
#   [-DABSENT=file]          a file that must not exist after the run
#   [-DLOCALE=name]          LC_ALL for the run (default C.UTF-8)
#   [-DJSON=text]            written to description.json first, for ARGS
#                            to read
#   [-DOUTPUT_HEX=regex]     standard output in lower-case hexadecimal
#                            digits must match, for bytes of other codesets
#   [-DPREPARE=args]         a run that must succeed first, in its own
#   [-DPREPARE_LOCALE=name]  LC_ALL (default LOCALE), e.g. one that writes a
#                            record in another codeset for the checked run
# Standard output must never hold a control character but line ends and
# tabs, nor (in a UTF-8 locale) a bidirectional control, and no temporary
# file may be left behind.
# Set KVPROPST_UPDATE_GOLDEN=1 in the environment to rewrite golden files.
set(ENV{TZ} UTC)
if(NOT DEFINED LOCALE)
  set(LOCALE C.UTF-8)
endif()
set(ENV{LC_ALL} ${LOCALE})
set(ENV{WINEDEBUG} -all)
string(REPLACE "|" ";" ARGS "${ARGS}")
string(REPLACE "|" ";" EMULATOR "${EMULATOR}")
if(NOT DEFINED EXIT)
  set(EXIT 0)
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

function(run_tool out_var err_var rc_var)
  set(input_args)
  if(DEFINED INPUT)
    set(input_args INPUT_FILE "${INPUT}")
  endif()
  execute_process(COMMAND ${EMULATOR} "${TOOL}" ${ARGN}
    WORKING_DIRECTORY "${WORK}" ${input_args}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  string(REPLACE "\r\n" "\n" out "${out}")
  string(REPLACE "\r\n" "\n" err "${err}")
  set(${out_var} "${out}" PARENT_SCOPE)
  set(${err_var} "${err}" PARENT_SCOPE)
  set(${rc_var} "${rc}" PARENT_SCOPE)
endfunction()

if(DEFINED JSON)
  file(WRITE "${WORK}/description.json" "${JSON}")
endif()
if(DEFINED PREPARE)
  if(DEFINED PREPARE_LOCALE)
    set(ENV{LC_ALL} ${PREPARE_LOCALE})
  endif()
  string(REPLACE "|" ";" PREPARE "${PREPARE}")
  run_tool(prepared prepared_err prepared_rc ${PREPARE})
  if(NOT prepared_rc EQUAL 0)
    message(FATAL_ERROR "the preparing run failed (${prepared_rc}):\n${prepared_err}")
  endif()
  set(ENV{LC_ALL} ${LOCALE})
endif()
if(DEFINED KEEP)
  file(WRITE "${WORK}/${KEEP}" "unchanged")
endif()
if(DEFINED EXISTING)
  file(WRITE "${WORK}/${EXISTING}" "old")
endif()
if(DEFINED READ_ONLY)
  file(WRITE "${WORK}/${READ_ONLY}" "unchanged")
  file(CHMOD "${WORK}/${READ_ONLY}" PERMISSIONS OWNER_READ GROUP_READ WORLD_READ)
endif()

run_tool(out err rc ${ARGS})
if(NOT rc EQUAL EXIT)
  message(FATAL_ERROR "exit status ${rc}, expected ${EXIT}\nstdout:\n${out}\nstderr:\n${err}")
endif()

if(EXIT EQUAL 0)
  if(NOT err STREQUAL "")
    message(FATAL_ERROR "unexpected standard error:\n${err}")
  endif()
else()
  if(NOT out STREQUAL "")
    message(FATAL_ERROR "standard output on failure:\n${out}")
  endif()
  if(NOT err MATCHES "^kvpropst: [^\n]+\n$")
    message(FATAL_ERROR "expected one line on standard error, got:\n${err}")
  endif()
  if(DEFINED ERROR AND NOT err MATCHES "${ERROR}")
    message(FATAL_ERROR "standard error does not match '${ERROR}':\n${err}")
  endif()
endif()

if(DEFINED GOLDEN)
  # File names the tool echoes name the source tree wherever it stands.
  set(compared "${out}")
  if(DEFINED SOURCE_ROOT)
    string(REPLACE "${SOURCE_ROOT}/" "SOURCE/" compared "${compared}")
  endif()
  if("$ENV{KVPROPST_UPDATE_GOLDEN}")
    file(WRITE "${GOLDEN}" "${compared}")
  endif()
  file(READ "${GOLDEN}" expected)
  if(NOT compared STREQUAL expected)
    file(WRITE "${WORK}/actual" "${compared}")
    message(FATAL_ERROR "output differs from ${GOLDEN}; actual output in ${WORK}/actual")
  endif()
endif()

# C0 but tab, line feed and carriage return; DEL; C1 as the locale's
# codeset writes it (JSON output is UTF-8 in every locale).
string(ASCII 1 2 3 4 5 6 7 8 11 12 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 127
       c0_del)
string(ASCII 128 c1_first)
string(ASCII 159 c1_last)
string(ASCII 194 utf8_c1_lead)
if(LOCALE MATCHES "ISO-8859" AND NOT ARGS MATCHES "--format;json")
  set(control "[${c0_del}${c1_first}-${c1_last}]")
else()
  set(control "[${c0_del}]|${utf8_c1_lead}[${c1_first}-${c1_last}]")
endif()
if(out MATCHES "${control}")
  file(WRITE "${WORK}/actual" "${out}")
  message(FATAL_ERROR "control character on standard output; output in ${WORK}/actual")
endif()
# U+202A to U+202E are E2 80 AA to AE; U+2066 to U+2069 are E2 81 A6 to A9.
string(ASCII 226 bidi_lead)
string(ASCII 128 bidi_80)
string(ASCII 129 bidi_81)
string(ASCII 170 bidi_aa)
string(ASCII 174 bidi_ae)
string(ASCII 166 bidi_a6)
string(ASCII 169 bidi_a9)
if(NOT LOCALE MATCHES "ISO-8859|CP1252" AND
   out MATCHES "${bidi_lead}(${bidi_80}[${bidi_aa}-${bidi_ae}]|${bidi_81}[${bidi_a6}-${bidi_a9}])")
  file(WRITE "${WORK}/actual" "${out}")
  message(FATAL_ERROR "bidirectional control on standard output; output in ${WORK}/actual")
endif()

if(DEFINED OUTPUT AND NOT out MATCHES "${OUTPUT}")
  message(FATAL_ERROR "standard output does not match '${OUTPUT}':\n${out}")
endif()
if(DEFINED OUTPUT_HEX)
  string(HEX "${out}" out_hex)
  if(NOT out_hex MATCHES "${OUTPUT_HEX}")
    message(FATAL_ERROR "standard output does not match '${OUTPUT_HEX}' in hexadecimal:\n"
                        "${out_hex}")
  endif()
endif()

if(DEFINED ROUND_TRIP)
  file(SIZE "${WORK}/rec.bin" size)
  message(STATUS "record of ${size} bytes")
  if(DEFINED RECORD_GOLDEN)
    if("$ENV{KVPROPST_UPDATE_GOLDEN}")
      file(COPY_FILE "${WORK}/rec.bin" "${RECORD_GOLDEN}")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK}/rec.bin" "${RECORD_GOLDEN}"
                    RESULT_VARIABLE differs)
    if(differs)
      message(FATAL_ERROR "rec.bin differs from ${RECORD_GOLDEN}")
    endif()
  endif()
  set(reread ${ROUND_TRIP} rec.bin)
  # The options after the input file name apply to the reading too.
  list(FIND ARGS "--record-out" at)
  list(SUBLIST ARGS 0 ${at} before)
  math(EXPR after "${at} + 2")
  set(options)
  list(LENGTH ARGS count)
  if(after LESS count)
    list(SUBLIST ARGS ${after} -1 options)
  endif()
  list(FILTER options EXCLUDE REGEX "^--json$")
  list(FILTER before INCLUDE REGEX "^--")
  list(FILTER before EXCLUDE REGEX "^--json$")
  run_tool(again again_err again_rc ${reread} ${before} ${options})
  if(NOT again_rc EQUAL 0 OR NOT again STREQUAL out)
    message(FATAL_ERROR "reading rec.bin back differs (status ${again_rc}):\n${again_err}\n"
                        "first:\n${out}\nback:\n${again}")
  endif()
endif()

foreach(kept_file IN ITEMS ${KEEP} ${READ_ONLY})
  file(READ "${WORK}/${kept_file}" kept)
  if(NOT kept STREQUAL "unchanged")
    message(FATAL_ERROR "${kept_file} was changed")
  endif()
endforeach()
if(DEFINED EXISTING)
  file(READ "${WORK}/${EXISTING}" replaced)
  if(replaced STREQUAL "old")
    message(FATAL_ERROR "${EXISTING} was not replaced")
  endif()
endif()
if(DEFINED ABSENT AND EXISTS "${WORK}/${ABSENT}")
  message(FATAL_ERROR "the run made ${ABSENT}")
endif()
file(GLOB leftovers "${WORK}/*.kvpropst-*")
if(leftovers)
  message(FATAL_ERROR "temporary files left behind: ${leftovers}")
endif()
