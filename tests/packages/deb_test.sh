#!/usr/bin/env bash
# Checks the Debian packages that tools/package.sh made, one aspect a run:
#   deb_test.sh CHECK PACKAGES SOURCE WORK VERSION BUILD [ARCH]
#   control    names, versions, architecture, sections, dependencies and the
#              control members of each package; apt would install them
#   contents   each package's files, links and modes, and nothing else
#   consumers  the packages extracted into a fresh folder: the README's C
#              example built with pkg-config, C and C++ programs built with the
#              CMake package, and the tool, each running on the extracted
#              library; no path of the source or build tree in any file
#   emulated   for packages of another architecture: the extracted tool
#              runs on the extracted library under qemu-user; no path of
#              the source or build tree in any file
#   symbols    the library package's symbols file is what dpkg-gensymbols
#              makes of the library (every export at its version node, none
#              missing or new), and dpkg-shlibdeps reads it for a program:
#              one of the nine functions depends on the release of
#              KVPROPST_1.0, one of a session function on that of 1.1
#   lintian    no error or warning but those accepted below
# PACKAGES is the folder of the packages, SOURCE the source tree, WORK a
# scratch folder, BUILD the build folder whose paths must not show, ARCH
# the packages' Debian architecture (default: this machine's).
set -uo pipefail

check=$1 packages=$2 source=$3 work=$4 version=$5 build=$6
arch=${7:-$(dpkg --print-architecture)}

major=${version%%.*}
release=$version-1
multiarch=$(dpkg-architecture -a"$arch" -qDEB_HOST_MULTIARCH 2>/dev/null)
runtime=libkvpropst$major
names=("$runtime" libkvpropst-dev kvpropst)

# shellcheck source-path=SCRIPTDIR source=report.sh
source "$(dirname "$0")/report.sh"
# deb NAME: the package file of NAME.
deb() { printf '%s/%s_%s_%s.deb' "$packages" "$1" "$release" "$arch"; }

rm -rf "$work"
mkdir -p "$work"

for name in "${names[@]}"; do
  [ -f "$(deb "$name")" ] || fail "no package $(deb "$name")"
done
[ "$failures" -eq 0 ] || finish

check_control() {
  local lib_dep='libc6 \(>= [0-9.]+\)'
  # name | section | Depends as a pattern | the summary's ending
  local table="
$runtime        | libs     | ^$lib_dep\$ | shared library
libkvpropst-dev | libdevel | ^$runtime \\(= $release\\)\$ | development files
kvpropst        | graphics | ^$runtime \\(= $release\\), $lib_dep, libgcc-s1 \\(>= [0-9.]+\\), libstdc\\+\\+6 \\(>= [0-9.]+\\)\$ | command-line tool"
  local name section depends summary file field expected value
  while IFS='|' read -r name section depends summary; do
    [ -n "$name" ] || continue
    read -r name <<<"$name"
    read -r section <<<"$section"
    read -r depends <<<"$depends"
    summary=${summary# }
    file=$(deb "$name")
    for field in Package:$name Version:$release Architecture:$arch Section:$section \
      Priority:optional Source:kvpropst; do
      expected=${field#*:}
      field=${field%%:*}
      value=$(dpkg-deb --field "$file" "$field")
      [ "$value" = "$expected" ] || fail "$name: $field is '$value', not '$expected'"
    done
    value=$(dpkg-deb --field "$file" Depends)
    [[ $value =~ $depends ]] || fail "$name: Depends is '$value', not like '$depends'"
    value=$(dpkg-deb --field "$file" Maintainer)
    [[ $value =~ ^[^\<]+\ \<[^@\ ]+@[^\>\ ]+\>$ ]] || fail "$name: Maintainer '$value'"
    value=$(dpkg-deb --field "$file" Description)
    [[ $(head -n 1 <<<"$value") == *" - $summary" ]] ||
      fail "$name: the summary does not end in '$summary': $(head -n 1 <<<"$value")"
    grep -q "nine functions gives Italian texts" <<<"$value" ||
      fail "$name: the description does not name the classic interface's language"
    grep -qF "Italian, English, German, French, Spanish, Japanese, Chinese (Simplified), Chinese (Traditional), Korean, Russian, Polish, Dutch, Portuguese (Brazil)." \
      <<<"$(tr -s ' \n' '  ' <<<"$value")" ||
      fail "$name: the description does not list the languages sessions choose from"
  done <<<"$table"

  # The library's package: symbols and shlibs files for programs built
  # against it (the symbols check reads the first) and the loader's
  # trigger, no maintainer scripts.
  local file members
  file=$(deb "$runtime")
  members=$(dpkg-deb --ctrl-tarfile "$file" | tar -t | sed 's|^\./||' | grep -v '^$' | sort | xargs)
  [ "$members" = "control md5sums shlibs symbols triggers" ] ||
    fail "$runtime: control members are '$members'"
  mkdir -p "$work/control"
  dpkg-deb --control "$file" "$work/control"
  value=$(cat "$work/control/shlibs")
  [ "$value" = "libKvPropSt $major $runtime (>= $release)" ] || fail "$runtime: shlibs '$value'"
  value=$(cat "$work/control/triggers")
  [ "$value" = "activate-noawait ldconfig" ] || fail "$runtime: triggers '$value'"
  for name in libkvpropst-dev kvpropst; do
    members=$(dpkg-deb --ctrl-tarfile "$(deb "$name")" | tar -t | sed 's|^\./||' | grep -v '^$' |
      sort | xargs)
    [ "$members" = "control md5sums" ] || fail "$name: control members are '$members'"
  done

  # apt takes the three together, with what this system has for the rest.
  local plan
  if plan=$(apt-get install --simulate "$(deb "$runtime")" "$(deb libkvpropst-dev)" \
    "$(deb kvpropst)" 2>&1); then
    for name in "${names[@]}"; do
      grep -Eq "^Conf $name(:$arch)? \\($release " <<<"$plan" ||
        fail "apt would not install $name: $plan"
    done
  else
    fail "apt cannot install the packages: $plan"
  fi

  local found expected_files
  # Those of the architecture: python3-kvpropst, of all, has checks of its own.
  found=$(cd "$packages" && printf '%s\n' ./*_"$arch".deb | sed 's|^\./||' | sort | xargs)
  expected_files=$(for name in "${names[@]}"; do basename "$(deb "$name")"; done | sort | xargs)
  [ "$found" = "$expected_files" ] || fail "the folder holds '$found', not '$expected_files'"
}

check_contents() {
  local lib=usr/lib/$multiarch cmake=usr/lib/$multiarch/cmake/KvPropSt
  local file=-rw-r--r-- link=lrwxrwxrwx program=-rwxr-xr-x
  local docs name expected actual
  for name in "${names[@]}"; do
    docs="$file usr/share/doc/$name/changelog.Debian.gz
$file usr/share/doc/$name/changelog.gz
$file usr/share/doc/$name/copyright"
    case $name in
    "$runtime")
      expected="$file $lib/libKvPropSt.so.$version
$link $lib/libKvPropSt.so.$major -> libKvPropSt.so.$version"
      ;;
    libkvpropst-dev)
      expected="$file usr/include/kvpropst.h
$file usr/include/kvpropst.hpp
$link $lib/libKvPropSt.so -> libKvPropSt.so.$major
$file $cmake/KvPropStConfig.cmake
$file $cmake/KvPropStConfigVersion.cmake
$file $cmake/KvPropStTargets-release.cmake
$file $cmake/KvPropStTargets.cmake
$file $lib/pkgconfig/kvpropst.pc"
      ;;
    kvpropst)
      expected="$program usr/bin/kvpropst
$file usr/share/bash-completion/completions/kvpropst
$file usr/share/man/man1/kvpropst.1.gz"
      ;;
    esac
    expected=$(printf '%s\n%s\n' "$expected" "$docs" | sort)
    # Mode, owner, size, date, time, path[ -> target]: all but the folders.
    actual=$(dpkg-deb --contents "$(deb "$name")" | awk '$1 !~ /^d/ {
        sub(/^\.\//, "", $6); line = $1 " " $6
        for (i = 7; i <= NF; ++i) line = line " " $i
        print line }' | sort)
    if [ "$actual" != "$expected" ]; then
      fail "$name holds other files than expected:"
      diff <(echo "$expected") <(echo "$actual") >&2
    fi
    # The project's changelog, compressed as Debian wants it.
    cmp -s <(dpkg-deb --fsys-tarfile "$(deb "$name")" |
      tar -xO "./usr/share/doc/$name/changelog.gz" | gzip -dc) "$source/CHANGELOG.md" ||
      fail "$name: changelog.gz is not CHANGELOG.md"
    local owners folders
    owners=$(dpkg-deb --contents "$(deb "$name")" | awk '{print $2}' | sort -u | xargs)
    [ "$owners" = root/root ] || fail "$name: owners '$owners'"
    folders=$(dpkg-deb --contents "$(deb "$name")" | awk '$1 ~ /^d/ {print $1}' | sort -u | xargs)
    [ "$folders" = drwxr-xr-x ] || fail "$name: folder modes '$folders'"
  done
}

# extract: the packages as a prefix in the fresh folder WORK/root.
extract() {
  local name
  mkdir -p "$work/root"
  for name in "${names[@]}"; do
    dpkg-deb -x "$(deb "$name")" "$work/root"
  done
}

# Extracted, the packages are a prefix in a fresh folder, found by pkg-config
# and CMake there and not on the system.
check_consumers() {
  local root=$work/root
  extract
  local prefix=$root/usr lib=$root/usr/lib/$multiarch
  unset LD_LIBRARY_PATH PKG_CONFIG_PATH CMAKE_PREFIX_PATH CPATH LIBRARY_PATH

  # The README's C and C++ examples and what they print.
  local readme=$source/README.md
  readme_block "file app/app.c" c >"$work/app.c"
  readme_output "file app/app.c" >"$work/app.expected"
  mkdir -p "$work/cxx"
  readme_block "file cxx/app.cpp" cpp >"$work/cxx/app.cpp"
  readme_block "file cxx/CMakeLists.txt" cmake >"$work/cxx/CMakeLists.txt"
  readme_output "file cxx/CMakeLists.txt" >"$work/cxx.expected"
  local file
  for file in app.c app.expected cxx/app.cpp cxx/CMakeLists.txt cxx.expected; do
    [ -s "$work/$file" ] || fail "the README's examples: $file was not found"
  done

  # The pkg-config file names the system's folders, which pkg-config
  # leaves out, in plain paths; extracted elsewhere, the same folders there.
  export PKG_CONFIG_PATH=$lib/pkgconfig
  local libdir flags name expected value
  for name in libdir:/usr/lib/$multiarch includedir:/usr/include; do
    expected=${name#*:}
    name=${name%%:*}
    value=$(pkg-config --variable="$name" kvpropst) || fail "pkg-config does not find kvpropst"
    [ "$value" = "$expected" ] || fail "pkg-config gives the $name $value, not $expected"
  done
  flags=$(pkg-config --cflags --libs kvpropst)
  [ "$(xargs <<<"$flags")" = -lKvPropSt ] || fail "pkg-config gives the flags '$flags'"
  export PKG_CONFIG_SYSROOT_DIR=$root
  libdir=$(pkg-config --variable=libdir kvpropst)
  [ "$libdir" = "$lib" ] || fail "pkg-config gives the extracted library folder $libdir"
  flags=$(pkg-config --cflags --libs kvpropst)
  unset PKG_CONFIG_SYSROOT_DIR
  # shellcheck disable=SC2086
  if cc -o "$work/app" "$work/app.c" $flags "-Wl,-rpath,$libdir"; then
    (cd "$work" && LC_ALL=C.UTF-8 ./app) >"$work/app.out" || fail "the C example failed"
    diff "$work/app.expected" "$work/app.out" >&2 ||
      fail "the C example printed other rows than the README shows"
    uses_extracted "$work/app"
  else
    fail "the README's C example does not build against the packages"
  fi
  if cmake -S "$work/cxx" -B "$work/cxx/build" -G Ninja "-DCMAKE_PREFIX_PATH=$prefix" \
    >"$work/cxx.log" 2>&1 && cmake --build "$work/cxx/build" >>"$work/cxx.log" 2>&1; then
    (LC_ALL=C.UTF-8 TZ=UTC "$work/cxx/build/app") >"$work/cxx.out" || fail "the C++ example failed"
    diff "$work/cxx.expected" "$work/cxx.out" >&2 ||
      fail "the C++ example printed other rows than the README shows"
    uses_extracted "$work/cxx/build/app"
  else
    cat "$work/cxx.log" >&2
    fail "the README's C++ example does not build against the packages"
  fi

  local language
  for language in c cpp; do
    local tree=$work/cmake-$language
    if cmake -S "$source/tests/install/$language" -B "$tree" -G Ninja \
      "-DCMAKE_PREFIX_PATH=$prefix" -DCMAKE_BUILD_TYPE=Release >"$tree.log" 2>&1 &&
      cmake --build "$tree" >>"$tree.log" 2>&1; then
      "$tree/consumer" >/dev/null || fail "the CMake package's $language program failed"
      uses_extracted "$tree/consumer"
    else
      cat "$tree.log" >&2
      fail "a $language program does not build with the CMake package"
    fi
  done

  check_extracted_tool
  uses_extracted "$root/usr/bin/kvpropst"
}

# The extracted tool runs, through the command EMULATOR... when given, on
# the extracted library, which nothing of the source or build tree names.
check_extracted_tool() {
  local root=$work/root lib=$work/root/usr/lib/$multiarch
  local tool=$root/usr/bin/kvpropst text
  text=$("$@" "$tool" --version) || fail "the extracted tool does not run"
  [ "$text" = "kvpropst $version (display texts: it)" ] || fail "the tool says '$text'"
  "$@" "$tool" demo >/dev/null || fail "the extracted tool's demo failed"

  # A run path relative to the tool, and the library's SONAME.
  local dynamic
  dynamic=$(readelf -d "$tool")
  local paths
  paths=$(grep -E 'R(UN)?PATH' <<<"$dynamic" | sed -E 's/.*\[(.*)\]/\1/')
  [ "$paths" = "\$ORIGIN/../lib/$multiarch" ] || fail "the tool's run path is '$paths'"
  readelf -d "$lib/libKvPropSt.so.$version" | grep -q "SONAME.*\[libKvPropSt.so.$major\]" ||
    fail "the library's SONAME is not libKvPropSt.so.$major"
  if readelf -d "$lib/libKvPropSt.so.$version" | grep -qE 'R(UN)?PATH'; then
    fail "the library has a run path"
  fi

  local place hits
  for place in "$source" "$build"; do
    hits=$(grep -rlaF "$place" "$root" || true)
    [ -z "$hits" ] || fail "files that name $place: $hits"
  done
}

# Another architecture's packages: the tool under qemu-user, with the
# target's loader and C library from Debian's cross packages. The tool finds
# the extracted library through its run path, as qemu does not search the
# machine's folders for it.
check_emulated() {
  local cpu
  cpu=$(dpkg-architecture -a"$arch" -qDEB_HOST_GNU_CPU 2>/dev/null)
  case $cpu in i?86) cpu=i386 ;; esac
  extract
  LC_ALL=C.UTF-8 check_extracted_tool "qemu-$cpu" -L "/usr/$multiarch"
}

# readme_block DIRECTIVE LANGUAGE: the block of the README that follows the
# test directive; readme_output DIRECTIVE: the first output block after it.
readme_block() {
  awk -v directive="<!-- test: $1" -v fence="\`\`\`$2" '
       index($0, directive) == 1 {found = 1; next}
       found && $0 == fence {inside = 1; next}
       inside && /^```$/ {exit}
       inside {print}' "$readme"
}
readme_output() {
  awk -v directive="<!-- test: $1" '
       index($0, directive) == 1 {found = 1}
       found && /^<!-- test: output -->$/ {output = 1; next}
       output && /^```text$/ {inside = 1; next}
       inside && /^```$/ {exit}
       inside {print}' "$readme"
}

# uses_extracted PROGRAM: the program loads the extracted library.
uses_extracted() {
  local loaded
  loaded=$(ldd "$1" | awk '$1 == "libKvPropSt.so.'"$major"'" {print $3}')
  [ "$(realpath "$loaded" 2>/dev/null)" = "$(realpath "$work/root/usr/lib/$multiarch/libKvPropSt.so.$version")" ] ||
    fail "$1 loads libKvPropSt.so.$major from '$loaded'"
}

# The symbols file against the library, by dpkg's own tools: the runtime
# package unpacked as the package tree dpkg-gensymbols and dpkg-shlibdeps
# read, in a source tree of its own.
check_symbols() {
  local tree=$work/source package=$work/source/debian/$runtime
  mkdir -p "$package"
  dpkg-deb -x "$(deb "$runtime")" "$package"
  dpkg-deb -e "$(deb "$runtime")" "$package/DEBIAN"
  printf 'Source: kvpropst\n\nPackage: %s\nArchitecture: %s\n\nPackage: consumer\nArchitecture: %s\n' \
    "$runtime" "$arch" "$arch" >"$tree/debian/control"
  local made=$work/generated.symbols output
  if output=$(cd "$tree" && dpkg-gensymbols -c4 -a"$arch" -P"$package" -p"$runtime" \
    -v"$release" -I"$package/DEBIAN/symbols" -O"$made" 2>&1); then
    diff "$package/DEBIAN/symbols" "$made" >&2 ||
      fail "the symbols file is not as dpkg-gensymbols writes it"
  else
    fail "the symbols file does not match the library: $output"
  fi

  # A program's dependency: the release that brought what it calls.
  dpkg-deb -x "$(deb libkvpropst-dev)" "$work/dev"
  local gnu_type compiler
  gnu_type=$(dpkg-architecture -a"$arch" -qDEB_HOST_GNU_TYPE 2>/dev/null)
  compiler=cc
  [ "$arch" = "$(dpkg --print-architecture)" ] || compiler=$gnu_type-gcc
  local case name call since depends program
  mkdir -p "$tree/debian/consumer/DEBIAN" "$tree/debian/consumer/usr/bin"
  for case in "nine|KvxSetShootingPrm(0)|1.0.0" "session|KvxOpenSession(0, 0)|1.1.0" \
    "1.2|KvxResultText(0)[0]|1.2.0"; do
    IFS='|' read -r name call since <<<"$case"
    printf '#include <kvpropst.h>\nint main(void) { return (int)%s; }\n' "$call" >"$work/$name.c"
    program=debian/consumer/usr/bin/$name
    if ! "$compiler" -o "$tree/$program" "$work/$name.c" "-I$work/dev/usr/include" \
      "$package/usr/lib/$multiarch/libKvPropSt.so.$major" 2>"$work/$name.log"; then
      cat "$work/$name.log" >&2
      fail "a program of the $name functions does not build"
      continue
    fi
    if depends=$(cd "$tree" && dpkg-shlibdeps -O -S"$package" "$program" 2>"$work/$name.log"); then
      [[ $depends == *"$runtime (>= $since)"* ]] ||
        fail "a program of the $name functions depends on '$depends', not on $runtime (>= $since)"
    else
      fail "dpkg-shlibdeps failed on a program of the $name functions: $(cat "$work/$name.log")"
    fi
  done
}

check_lintian() {
  local name
  for name in "${names[@]}"; do
    lintian_clean "$name" "$(deb "$name")"
  done
}

case $check in
control) check_control ;;
contents) check_contents ;;
consumers) check_consumers ;;
emulated) check_emulated ;;
symbols) check_symbols ;;
lintian) check_lintian ;;
*)
  echo "$0: unknown check '$check'" >&2
  exit 2
  ;;
esac
finish
