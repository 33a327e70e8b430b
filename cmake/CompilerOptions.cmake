# Warnings as errors everywhere; sanitizers on request.

# The sanitizer build and the fuzz targets check with the same flags.
set(KVX_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all
    -fsanitize=float-cast-overflow -fno-omit-frame-pointer)

function(kvx_set_compile_options target)
  target_compile_options(${target} PRIVATE
    $<$<COMPILE_LANGUAGE:C,CXX>:-Wall -Wextra -Wpedantic -Wshadow -Wformat=2 -Werror>)
  if(KVPROPST_SANITIZE)
    target_compile_options(${target} PRIVATE ${KVX_SANITIZER_FLAGS})
  endif()
endfunction()

function(kvx_set_link_options target)
  if(KVPROPST_SANITIZE)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  if(WIN32)
    # No MinGW runtime DLLs beside the library or the test programs.
    target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++)
  endif()
endfunction()
