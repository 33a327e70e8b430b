#!/usr/bin/env bash
# Checks the Windows ZIP that tools/package.sh made, unpacked into a fresh
# folder, one aspect a run:
#   zip_test.sh CHECK PACKAGES SOURCE WORK VERSION
# with the paths of clang, lld-link and llvm-dlltool in KVX_CLANG,
# KVX_LLD_LINK and KVX_DLLTOOL.
#   contents  its files and nothing else, each architecture's binaries built
#             for it, the copies of source files equal to them
#   x86, x64  programs built against that architecture's folders and run
#             under Wine beside its DLL: C with MinGW and KvPropSt.dll.a,
#             directly, with the command of the archive's README and through
#             the CMake package; C for the MSVC ABI,
#             compiled by clang and linked by lld-link with KvPropSt.lib
#             alone; and the kvpropst tool
set -uo pipefail

check=$1 packages=$2 source=$3 work=$4 version=$5
zip=$packages/KvPropSt-$version-windows.zip

# shellcheck source-path=SCRIPTDIR source=report.sh
source "$(dirname "$0")/report.sh"
# run WHAT PROGRAM ARGS...: runs a Windows program under Wine; its output
# is in run_output.
run() {
  local what=$1
  shift
  if ! run_output=$("$source/cmake/wine-run.sh" "$@" 2>&1); then
    fail "$what failed under Wine: $run_output"
    return 1
  fi
}

rm -rf "$work"
mkdir -p "$work/tree"
tree=$work/tree
if [ ! -f "$zip" ]; then
  fail "no package $zip"
  finish
fi
(cd "$tree" && cmake -E tar xf "$zip") || fail "$zip does not unpack"

check_contents() {
  local expected actual arch
  expected="CHANGELOG.md
LICENSE.txt
README.md
include/kvpropst.h
include/kvpropst.hpp"
  for arch in x86 x64; do
    expected+="
bin/$arch/KvPropSt.dll
bin/$arch/kvpropst.exe
lib/$arch/KvPropSt.def
lib/$arch/KvPropSt.dll.a
lib/$arch/KvPropSt.lib
lib/$arch/cmake/KvPropSt/KvPropStConfig.cmake
lib/$arch/cmake/KvPropSt/KvPropStConfigVersion.cmake
lib/$arch/cmake/KvPropSt/KvPropStTargets-release.cmake
lib/$arch/cmake/KvPropSt/KvPropStTargets.cmake
lib/$arch/pkgconfig/kvpropst.pc"
  done
  expected=$(sort <<<"$expected")
  actual=$(cd "$tree" && find . -type f | sed 's|^\./||' | sort)
  if [ "$actual" != "$expected" ]; then
    fail "the ZIP holds other files than expected:"
    diff <(echo "$expected") <(echo "$actual") >&2
  fi
  # Each path once: two installs put files into the same folders.
  local twice
  twice=$(cmake -E tar tf "$zip" | sort | uniq -d)
  [ -z "$twice" ] || fail "entries the ZIP holds twice: $twice"

  local copy original
  for copy in LICENSE.txt:LICENSE README.md:docs/windows.md CHANGELOG.md:CHANGELOG.md \
    include/kvpropst.h:include/kvpropst.h \
    include/kvpropst.hpp:include/kvpropst.hpp; do
    original=${copy#*:}
    copy=${copy%%:*}
    cmp -s "$tree/$copy" "$source/$original" || fail "$copy is not a copy of $original"
  done
  # The module-definition files, made from the export table.
  for arch in x86 x64; do
    python3 "$source/tests/abi/exports.py" def "$source/src/export_table.txt" \
      "$tree/lib/$arch/KvPropSt.def" >/dev/null || fail "lib/$arch/KvPropSt.def is not the export table's"
  done

  # objdump's names for each architecture's images and import libraries.
  local format file objdump formats
  for arch in x86 x64; do
    case $arch in
    x86) format=i386 objdump=i686-w64-mingw32-objdump ;;
    x64) format=x86-64 objdump=x86_64-w64-mingw32-objdump ;;
    esac
    for file in bin/$arch/KvPropSt.dll:pei bin/$arch/kvpropst.exe:pei lib/$arch/KvPropSt.dll.a:pe; do
      formats=$($objdump -f "$tree/${file%:*}" 2>&1 | sed -n 's/.*file format //p' | sort -u | xargs)
      [ "$formats" = "${file#*:}-$format" ] ||
        fail "${file%:*} is not of $arch alone: '$formats'"
    done
  done
}

check_arch() {
  local arch=$1 triplet clang_target machine kernel32=()
  case $arch in
  x86)
    triplet=i686-w64-mingw32 clang_target=i686-pc-windows-msvc machine=i386
    # stdcall names carry their argument bytes; -k leaves them out of the
    # names imported from the DLL.
    kernel32=(ExitProcess@4 GetStdHandle@4 WriteFile@20)
    ;;
  x64)
    triplet=x86_64-w64-mingw32 clang_target=x86_64-pc-windows-msvc machine=i386:x86-64
    kernel32=(ExitProcess GetStdHandle WriteFile)
    ;;
  esac
  local bin=$tree/bin/$arch lib=$tree/lib/$arch include=$tree/include

  # MinGW, with the import library named.
  if "$triplet-gcc-posix" -std=c11 -Wall -Werror "$source/tests/support/consumer.c" \
    "-I$include" "$lib/KvPropSt.dll.a" -o "$bin/consumer.exe"; then
    if run "the MinGW program" "$bin/consumer.exe"; then
      [[ $run_output == *"beep row read"* ]] || fail "the MinGW program printed '$run_output'"
    fi
  else
    fail "a C program does not build with MinGW and lib/$arch/KvPropSt.dll.a"
  fi

  # MinGW, as the archive's README says, in the unpacked folder.
  local command
  command=$(grep -E "^$triplet-gcc " "$tree/README.md")
  if [ -z "$command" ]; then
    fail "the archive's README shows no $triplet-gcc command"
  elif cp "$source/tests/support/consumer.c" "$tree/app.c" &&
    (cd "$tree" && eval "$command") &&
    mv "$tree/app.exe" "$bin/app.exe"; then
    run "the program built as the README says" "$bin/app.exe" || true
  else
    fail "the archive's README command does not build: $command"
  fi
  rm -f "$tree/app.c"

  # MinGW, through the CMake package of this architecture.
  local cmake_tree=$work/cmake-consumer
  if cmake -S "$source/tests/install/c" -B "$cmake_tree" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    "-DCMAKE_TOOLCHAIN_FILE=$source/cmake/$triplet.cmake" \
    "-DKvPropSt_DIR=$lib/cmake/KvPropSt" >"$cmake_tree.log" 2>&1 &&
    cmake --build "$cmake_tree" >>"$cmake_tree.log" 2>&1; then
    cp "$cmake_tree/consumer.exe" "$bin/cmake_consumer.exe"
    run "the CMake package's program" "$bin/cmake_consumer.exe" || true
  else
    cat "$cmake_tree.log" >&2
    fail "a C program does not build with MinGW and lib/$arch/cmake/KvPropSt"
  fi

  # The MSVC ABI: the header and KvPropSt.lib, and an import library for
  # the kernel32 functions the freestanding program calls.
  local clang=${KVX_CLANG:-} lld_link=${KVX_LLD_LINK:-} dlltool=${KVX_DLLTOOL:-}
  if [ ! -x "$clang" ] || [ ! -x "$lld_link" ] || [ ! -x "$dlltool" ]; then
    fail "clang, lld-link or llvm-dlltool is not installed (Debian's clang, lld and llvm)"
    finish
  fi
  printf 'LIBRARY kernel32.dll\nEXPORTS\n' >"$work/kernel32.def"
  printf '%s\n' "${kernel32[@]}" >>"$work/kernel32.def"
  if "$dlltool" -m "$machine" -d "$work/kernel32.def" -l "$work/kernel32.lib" -k &&
    "$clang" "--target=$clang_target" -ffreestanding -fno-builtin -O2 -Wall -Werror -std=c11 \
      "-I$include" -c "$source/tests/msvc_abi/msvc_app.c" -o "$work/msvc_app.obj" &&
    "$lld_link" /nologo /entry:start /subsystem:console /nodefaultlib "$work/msvc_app.obj" \
      "$lib/KvPropSt.lib" "$work/kernel32.lib" "/out:$bin/msvc_app.exe"; then
    run "the MSVC-ABI program" "$bin/msvc_app.exe" || true
  else
    fail "a C program does not build for the MSVC ABI with lib/$arch/KvPropSt.lib"
  fi

  if run "kvpropst.exe" "$bin/kvpropst.exe" --version; then
    run_output=${run_output%$'\r'}
    [ "$run_output" = "kvpropst $version (display texts: it)" ] ||
      fail "kvpropst.exe says '$run_output'"
  fi
}

case $check in
contents) check_contents ;;
x86 | x64) check_arch "$check" ;;
*)
  echo "$0: unknown check '$check'" >&2
  exit 2
  ;;
esac
finish
