# kvpropst.hpp compiles as C++20 and stops C++17 with an error naming C++20.
#   cmake -DCXX=compiler -DINCLUDE=include-dir -DSOURCE=file.cpp -P check_cxx_standard.cmake
cmake_minimum_required(VERSION 3.25)

function(compile standard out_result out_output)
  execute_process(COMMAND ${CXX} -std=${standard} -I${INCLUDE} -fsyntax-only ${SOURCE}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(${out_result} ${result} PARENT_SCOPE)
  set(${out_output} "${output}" PARENT_SCOPE)
endfunction()

compile(c++20 result output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "kvpropst.hpp does not compile as C++20:\n${output}")
endif()
compile(c++17 result output)
if(result EQUAL 0)
  message(FATAL_ERROR "kvpropst.hpp compiled as C++17")
endif()
if(NOT output MATCHES "#error \"kvpropst.hpp needs C\\+\\+20")
  message(FATAL_ERROR "C++17 failed without the header's message:\n${output}")
endif()
