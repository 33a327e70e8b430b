# Language level, warnings and sanitizers of every target of the project.
# Set per target, never for the directory, so an embedding project keeps
# its own. The flags are GCC's and Clang's (MinGW's included); another
# compiler builds the library without them.

set(KVX_GNU_LIKE $<OR:$<COMPILE_LANG_AND_ID:C,GNU,Clang,AppleClang>,$<COMPILE_LANG_AND_ID:CXX,GNU,Clang,AppleClang>>)
if(CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang|AppleClang)$")
  set(KVX_GNU_LIKE_LINKER ON)
else()
  set(KVX_GNU_LIKE_LINKER OFF)
endif()

# The sanitizer build and the fuzz targets check with the same flags.
set(KVX_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all
    -fsanitize=float-cast-overflow -fno-omit-frame-pointer)
if(KVPROPST_SANITIZE AND NOT KVX_GNU_LIKE_LINKER)
  message(FATAL_ERROR "KVPROPST_SANITIZE needs GCC or Clang, not ${CMAKE_CXX_COMPILER_ID}")
endif()

set(KVX_THREAD_SANITIZER_FLAGS -fsanitize=thread -fno-omit-frame-pointer)
if(KVPROPST_THREAD_SANITIZER AND (KVPROPST_SANITIZE OR NOT KVX_GNU_LIKE_LINKER))
  message(FATAL_ERROR "KVPROPST_THREAD_SANITIZER needs GCC or Clang and no KVPROPST_SANITIZE")
endif()

function(kvx_set_compile_options target)
  target_compile_features(${target} PRIVATE cxx_std_20)
  set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF)
  target_compile_options(${target} PRIVATE
    $<${KVX_GNU_LIKE}:-Wall -Wextra -Wpedantic -Wshadow -Wformat=2>)
  if(KVPROPST_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE $<${KVX_GNU_LIKE}:-Werror>)
  endif()
  if(KVPROPST_SANITIZE)
    target_compile_options(${target} PRIVATE ${KVX_SANITIZER_FLAGS})
  endif()
  if(KVPROPST_THREAD_SANITIZER)
    target_compile_options(${target} PRIVATE ${KVX_THREAD_SANITIZER_FLAGS})
  endif()
endfunction()

function(kvx_set_link_options target)
  if(KVPROPST_SANITIZE)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  if(KVPROPST_THREAD_SANITIZER)
    target_link_options(${target} PRIVATE -fsanitize=thread)
  endif()
  if(MINGW)
    # No MinGW runtime DLLs beside the library or the test programs.
    target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++)
  endif()
endfunction()

# The library calls the C runtime and nothing of the C++ one: no exceptions,
# so no unwinding, and a link by the C driver, which adds no C++ runtime.
# What else would pull libstdc++ in (allocating standard types, guarded
# statics, operator new) is kept out of the code; outside the sanitizer
# builds a call into it fails the link by name, and the link check test
# names it in every build.
function(kvx_use_c_runtime_only target)
  target_compile_options(${target} PRIVATE
    $<$<COMPILE_LANG_AND_ID:CXX,GNU,Clang,AppleClang>:-fno-exceptions>)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "SHARED_LIBRARY")
    set_target_properties(${target} PROPERTIES LINKER_LANGUAGE C)
    if(NOT WIN32 AND NOT APPLE AND KVX_GNU_LIKE_LINKER AND NOT KVPROPST_SANITIZE
       AND NOT KVPROPST_THREAD_SANITIZER AND NOT KVPROPST_BUILD_FUZZ)
      target_link_options(${target} PRIVATE -Wl,-z,defs)
    endif()
  endif()
endfunction()
