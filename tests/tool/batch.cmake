# kvpropst batch, one case a run of this script.
#   -DTOOL=path [-DEMULATOR="program|arg"] -DWORK=dir -DSAMPLES=dir -DDATA=dir
#   -DCASE=every_kind|errors|long_lines|order
# every_kind: a request of each kind, from a file and from standard input,
#   answered with the rows the single commands give for the same input.
# errors: faulty lines among good ones, each answered on its own line.
# long_lines: a line of 16 MiB is read, a longer one refused and passed.
# order: many lines on eight threads, answered in input order.
set(ENV{TZ} UTC)
set(ENV{LC_ALL} C.UTF-8)
set(ENV{WINEDEBUG} -all)
string(REPLACE "|" ";" EMULATOR "${EMULATOR}")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

include(${CMAKE_CURRENT_LIST_DIR}/tool_process.cmake)

# run(PREFIX args... [INPUT file]): PREFIX_out, PREFIX_err, PREFIX_rc.
macro(run prefix)
  kvx_run_tool(${prefix}_out ${prefix}_err ${prefix}_rc ${ARGN})
endmacro()

function(expect_success prefix what)
  if(NOT ${prefix}_rc EQUAL 0 OR NOT ${prefix}_err STREQUAL "")
    message(FATAL_ERROR "${what}: status ${${prefix}_rc}\n${${prefix}_err}")
  endif()
endfunction()

# The failure of a run in which `failed` of `lines` lines failed.
function(expect_failed_lines prefix failed lines)
  set(expected "kvpropst: ${failed} of ${lines} lines failed; their output objects say why\n")
  if(NOT ${prefix}_rc EQUAL 1 OR NOT ${prefix}_err STREQUAL expected)
    message(FATAL_ERROR "status ${${prefix}_rc}, expected 1 and '${expected}'; stderr:\n"
                        "${${prefix}_err}")
  endif()
endfunction()

# A request of `kind` whose input is the JSON of `file`, on one line.
function(request kind file out)
  file(READ "${file}" json)
  string(REGEX REPLACE "[\r\n]+" " " json "${json}")
  set(${out} "{\"kind\": \"${kind}\", \"input\": ${json}}" PARENT_SCOPE)
endfunction()

# The answers of a run's output, one a line: answer_count, answer_1 ...
# (not a CMake list, which a "[" in a text would keep from splitting).
function(answers text)
  set(count 0)
  while(NOT text STREQUAL "")
    string(FIND "${text}" "\n" end)
    if(end EQUAL -1)
      message(FATAL_ERROR "an answer without its line end: ${text}")
    endif()
    math(EXPR count "${count} + 1")
    string(SUBSTRING "${text}" 0 ${end} answer)
    set(answer_${count} "${answer}" PARENT_SCOPE)
    math(EXPR end "${end} + 1")
    string(SUBSTRING "${text}" ${end} -1 text)
  endwhile()
  set(answer_count ${count} PARENT_SCOPE)
endfunction()

if(CASE STREQUAL "every_kind")
  set(kinds shooting image build build)
  set(files ${SAMPLES}/shooting.json ${DATA}/still_image.json ${SAMPLES}/still.json
            ${SAMPLES}/movie.json)
  set(requests "")
  foreach(kind file IN ZIP_LISTS kinds files)
    request(${kind} ${file} line)
    string(APPEND requests "${line}\n")
  endforeach()
  file(WRITE "${WORK}/requests.ndjson" "${requests}")
  # Round one in the build's language with the rows that have text, from a
  # file on one thread and from standard input as '-' and as no FILE; round
  # two in German with every row.
  foreach(options "" "--language|de|--all")
    string(REPLACE "|" ";" options "${options}")
    run(batch batch --jobs 1 ${options} requests.ndjson)
    expect_success(batch "batch ${options}")
    if(NOT options)
      run(piped batch - ${options} INPUT "${WORK}/requests.ndjson")
      run(bare batch ${options} INPUT "${WORK}/requests.ndjson")
      foreach(other piped bare)
        expect_success(${other} "batch from standard input (${other})")
        if(NOT ${other}_out STREQUAL batch_out)
          message(FATAL_ERROR "batch from standard input (${other}) differs:\n${${other}_out}")
        endif()
      endforeach()
    endif()
    answers("${batch_out}")
    if(NOT answer_count EQUAL 4)
      message(FATAL_ERROR "batch ${options}: ${answer_count} answers to 4 lines:\n${batch_out}")
    endif()
    set(number 0)
    foreach(kind file IN ZIP_LISTS kinds files)
      math(EXPR number "${number} + 1")
      set(line "${answer_${number}}")
      if(kind STREQUAL "build")
        run(single build ${file} ${options} --format json)
        set(table image)
      else()
        run(single ${kind} --json ${file} ${options} --format json)
        set(table ${kind})
      endif()
      expect_success(single "${kind} ${file}")
      string(JSON at GET "${line}" line)
      string(JSON answered GET "${line}" table)
      string(JSON rows GET "${line}" rows)
      string(JSON expected GET "${single_out}" rows)
      string(JSON equal EQUAL "${rows}" "${expected}")
      if(NOT at EQUAL number OR NOT answered STREQUAL table OR NOT equal)
        message(FATAL_ERROR "batch ${options}, line ${number} (${kind} ${file}) answers\n"
                            "${line}\nnot line ${number}, ${table}:\n${single_out}")
      endif()
    endforeach()
  endforeach()

elseif(CASE STREQUAL "errors")
  # Each case: the line, what its answer must match.
  set(good_shooting "{\"kind\": \"shooting\", \"input\": {\"Beep\": 1}}")
  request(build ${SAMPLES}/still.json good_build)
  set(cases
    "${good_shooting}|\"table\":\"shooting\",.*\"name_id\":1020,\"value_id\":3701,\"unit_id\":-1}.}$"
    "{\"kind\": \"shooting\", \"input\": {\"Beep\": 256}}|\"error\":\"input\\.Beep: value 256 is out of range \\(0 to 255\\)\""
    "|\"error\":\"empty line\""
    "  \t|\"error\":\"empty line\""
    "{\"kind\": \"shooting\", \"input\": {|\"error\":\"column 32: malformed JSON: syntax error while parsing object key - unexpected end of input"
    "{\"kind\": \"video\", \"input\": {}}|\"error\":\"kind: unknown kind \\\\\"video\\\\\" \\(shooting, image or build\\)\""
    "{\"kind\": \"image\"}|\"error\":\"missing field \\\\\"input\\\\\"\""
    "{\"input\": {}}|\"error\":\"missing field \\\\\"kind\\\\\"\""
    "{\"kind\": 1, \"input\": {}}|\"error\":\"kind: expected a text\""
    "[]|\"error\":\"expected an object\""
    "{\"kind\": \"build\", \"input\": []}|\"error\":\"input: expected an object\""
    "{\"kind\": \"build\", \"input\": {\"shotRecord\": {}}}|\"error\":\"input: missing field \\\\\"modelName\\\\\"\""
    "{\"kind\": \"image\", \"input\": {}, \"colour\": 1}|\"error\":\"unknown field \\\\\"colour\\\\\"\""
    "{\"kind\": \"image\", \"input\": {}, \"kind\": \"x\"}|\"error\":\"duplicate key \\\\\"kind\\\\\"\""
    "{\"kind\": \"build\", \"input\": {\"modelName\": \"M\", \"shotRecord\": {}, \"source1\": [{\"Tag\": 20, \"U16\": [70000]}]}}|\"error\":\"input\\.source1\\[0\\]\\.U16\\[0\\]: value 70000 is out of range \\(0 to 65535\\)\""
    "{\"kind\": \"image\", \"input\": {\"FileSize\": 1e400}}|\"error\":\"input\\.FileSize: value 1e400 is out of range of every number\""
    # A Windows line end is a line end.
    "${good_build}\r|\"table\":\"image\",\"rows\":.{\"index\":0,")
  set(requests "")
  set(patterns)
  foreach(case IN LISTS cases)
    string(FIND "${case}" "|" bar REVERSE)
    string(SUBSTRING "${case}" 0 ${bar} line)
    math(EXPR bar "${bar} + 1")
    string(SUBSTRING "${case}" ${bar} -1 pattern)
    string(APPEND requests "${line}\n")
    list(APPEND patterns "${pattern}")
  endforeach()
  # The last line, without a line end, is a line too.
  string(APPEND requests "{\"kind\": \"image\", \"input\": {}}")
  list(APPEND patterns "\"table\":\"image\",\"rows\":.{\"index\":31,")
  file(WRITE "${WORK}/requests.ndjson" "${requests}")
  run(batch batch --jobs 3 requests.ndjson)
  list(LENGTH patterns count)
  expect_failed_lines(batch 15 ${count})
  answers("${batch_out}")
  if(NOT answer_count EQUAL count)
    message(FATAL_ERROR "${answer_count} answers to ${count} lines:\n${batch_out}")
  endif()
  set(number 0)
  foreach(pattern IN LISTS patterns)
    math(EXPR number "${number} + 1")
    set(line "${answer_${number}}")
    if(NOT line MATCHES "^{\"line\":${number},${pattern}")
      message(FATAL_ERROR "line ${number} answers\n${line}\nnot '${pattern}'")
    endif()
  endforeach()

elseif(CASE STREQUAL "long_lines")
  # The limit, 16 MiB without the line end, and one byte more, in blanks
  # inside a good request.
  set(good "{\"kind\": \"image\", \"input\": {}}")
  string(LENGTH "${good}" length)
  math(EXPR blanks "16 * 1024 * 1024 - ${length}")
  string(REPEAT " " ${blanks} padding)
  set(longest "{\"kind\": \"image\", \"input\": {}${padding}}")
  file(WRITE "${WORK}/requests.ndjson" "${good}\n${longest}\n${longest} \n${good}\n")
  run(batch batch requests.ndjson)
  expect_failed_lines(batch 1 4)
  set(expected
    "^{\"line\":1,\"table\":\"image\",[^\n]*\n"
    "{\"line\":2,\"table\":\"image\",[^\n]*\n"
    "{\"line\":3,\"error\":\"line of more than 16 MiB, the most a batch line may hold\"}\n"
    "{\"line\":4,\"table\":\"image\",[^\n]*\n$")
  string(CONCAT expected ${expected})
  if(NOT batch_out MATCHES "${expected}")
    string(SUBSTRING "${batch_out}" 0 2000 shown)
    message(FATAL_ERROR "the answers do not match '${expected}':\n${shown}")
  endif()

elseif(CASE STREQUAL "order")
  # Owner names number the lines; shooting and build requests alternate,
  # which take different times.
  request(shooting ${SAMPLES}/shooting.json shooting)
  request(build ${SAMPLES}/still.json build)
  set(count 400)
  set(requests "")
  foreach(number RANGE 1 ${count})
    math(EXPR odd "${number} % 2")
    if(odd)
      string(REPLACE "Giulia Bianchi" "owner ${number}" line "${shooting}")
    else()
      string(REPLACE "Giulia Bianchi" "owner ${number}" line "${build}")
    endif()
    string(APPEND requests "${line}\n")
  endforeach()
  file(WRITE "${WORK}/requests.ndjson" "${requests}")
  run(batch batch --jobs 8 requests.ndjson)
  expect_success(batch "batch --jobs 8")
  string(REGEX MATCHALL "(^|\n){\"line\":[0-9]+," numbers "${batch_out}")
  string(REGEX MATCHALL "\"value\":\"owner [0-9]+\"" owners "${batch_out}")
  set(expected_numbers)
  set(expected_owners)
  foreach(number RANGE 1 ${count})
    if(number EQUAL 1)
      list(APPEND expected_numbers "{\"line\":1,")
    else()
      list(APPEND expected_numbers "\n{\"line\":${number},")
    endif()
    list(APPEND expected_owners "\"value\":\"owner ${number}\"")
  endforeach()
  if(NOT numbers STREQUAL expected_numbers OR NOT owners STREQUAL expected_owners)
    message(FATAL_ERROR "the answers are not in input order, one for each line:\n"
                        "lines ${numbers}\nowners ${owners}")
  endif()

else()
  message(FATAL_ERROR "unknown CASE '${CASE}'")
endif()
message(STATUS "batch ${CASE}: as expected")
