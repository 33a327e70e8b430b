# kvx_find_llvm_program(VAR NAME PACKAGE [REQUIRED]): an LLVM program by its
# plain name, on the PATH or in the folder of an LLVM installed under its
# version (Debian's /usr/lib/llvm-N/bin, the newest first), as Debian's
# unversioned packages do not always link it into /usr/bin. REQUIRED fails
# the configuration naming PACKAGE, the Debian package that brings it.
file(GLOB kvx_llvm_folders LIST_DIRECTORIES true /usr/lib/llvm-*/bin)
list(SORT kvx_llvm_folders COMPARE NATURAL ORDER DESCENDING)

function(kvx_find_llvm_program var name package)
  find_program(${var} NAMES ${name} PATHS ${kvx_llvm_folders}
    DOC "${name} (Debian's ${package})")
  if(NOT ${var} AND "REQUIRED" IN_LIST ARGN)
    message(FATAL_ERROR "${name} not found: install Debian's ${package}, or set ${var} "
                        "to the program")
  endif()
endfunction()
