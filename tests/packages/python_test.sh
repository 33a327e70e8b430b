#!/usr/bin/env bash
# Checks the Python package's wheels and Debian package that tools/package.sh
# made, one aspect a run:
#   python_test.sh CHECK PACKAGES SOURCE WORK VERSION
#   wheel    the Linux wheel: its tag and files, the library inside it
#            stripped and needing no glibc above its tag; installed with pip
#            into a fresh venv, the package's tests pass there on the
#            wheel's library, and nothing of the source tree is imported
#   deb      python3-kvpropst: its control fields and files, the project's
#            changelog among them, lintian; with
#            libkvpropst1 extracted into a fresh folder, the package's tests
#            pass on those files, the library found through the loader
#   windows  the win32 and win_amd64 wheels: their tags, the same Python
#            files as the Linux wheel, each the DLL of its architecture
set -uo pipefail

check=$1 packages=$2 source=$3 work=$4 version=$5
python=/usr/bin/python3
major=${version%%.*}
platform=manylinux_2_17_$(uname -m)
linux_wheel=$packages/kvpropst-$version-py3-none-$platform.whl
deb=$packages/python3-kvpropst_$version-1_all.deb

# shellcheck source-path=SCRIPTDIR source=report.sh
source "$(dirname "$0")/report.sh"

rm -rf "$work"
mkdir -p "$work"
unset PYTHONPATH KVPROPST_LIBRARY KVPROPST_TOOL LD_LIBRARY_PATH

# The package's files every wheel holds, beside its library.
python_files="kvpropst/__init__.py
kvpropst/_batch.py
kvpropst/_builder.py
kvpropst/_library.py
kvpropst/_record_table.py
kvpropst/_records.py
kvpropst/_session.py
kvpropst/py.typed"

# wheel_check FILE TAG LIBRARY: the wheel's tag, and its files those of the
# package, LIBRARY and the metadata.
wheel_check() {
  local file=$1 tag=$2 library=$3 info=kvpropst-$version.dist-info
  if [ ! -f "$file" ]; then
    fail "no wheel $file"
    return 1
  fi
  local expected actual
  expected=$(printf '%s\nkvpropst/%s\n%s/LICENSE\n%s/METADATA\n%s/RECORD\n%s/WHEEL\n%s/top_level.txt\n' \
    "$python_files" "$library" "$info" "$info" "$info" "$info" "$info" | sort)
  actual=$("$python" -m zipfile -l "$file" | awk 'NR > 1 {print $1}' | sort)
  if [ "$actual" != "$expected" ]; then
    fail "$(basename "$file") holds other files than expected:"
    diff <(echo "$expected") <(echo "$actual") >&2
  fi
  local wheel_file
  wheel_file=$(unzip -p "$file" "$info/WHEEL")
  grep -qx "Tag: py3-none-$tag" <<<"$wheel_file" || fail "$(basename "$file"): tag is not $tag"
  grep -qx "Root-Is-Purelib: false" <<<"$wheel_file" ||
    fail "$(basename "$file"): a wheel with a library is not pure"
  for python_file in $python_files; do
    unzip -p "$file" "$python_file" | cmp -s - "$source/python/$python_file" ||
      fail "$(basename "$file"): $python_file is not the source's"
  done
}

# run_tests WHAT PYTHON [ENV...]: the package's tests, run from a folder
# outside the source tree, so that `import kvpropst` finds the installed one.
run_tests() {
  local what=$1 interpreter=$2
  shift 2
  mkdir -p "$work/run"
  if ! (cd "$work/run" && env "$@" LC_ALL=C.UTF-8 PYTHONDONTWRITEBYTECODE=1 \
    KVPROPST_SOURCE_DIR="$source" "$interpreter" -m pytest -p no:cacheprovider -q \
    "$source/python/tests" >"$work/$what-tests.log" 2>&1); then
    tail -n 40 "$work/$what-tests.log" >&2
    fail "the Python tests failed on $what"
  fi
  tail -n 1 "$work/$what-tests.log"
}

# loaded_from PYTHON DIR [ENV...]: the package and the library it loads
# both under DIR.
loaded_from() {
  local interpreter=$1 dir=$2 where
  shift 2
  where=$(cd "$work" && env "$@" "$interpreter" -c \
    'import kvpropst, kvpropst._library as l; print(kvpropst.__file__); print(l.path)') || {
    fail "kvpropst does not import"
    return
  }
  while read -r file; do
    [[ $(realpath "$file") == "$(realpath "$dir")"/* ]] || fail "loaded $file, not from $dir"
  done <<<"$where"
}

check_wheel() {
  wheel_check "$linux_wheel" "$platform" "libKvPropSt.so.$major" || return
  mkdir -p "$work/unpacked"
  "$python" -m zipfile -e "$linux_wheel" "$work/unpacked"
  local library=$work/unpacked/kvpropst/libKvPropSt.so.$major
  readelf -d "$library" | grep -q "SONAME.*\[libKvPropSt.so.$major\]" ||
    fail "the wheel's library has not the SONAME libKvPropSt.so.$major"
  if readelf -S "$library" | grep -q '\.symtab'; then
    fail "the wheel's library is not stripped"
  fi
  local glibc
  glibc=$(objdump -T "$library" | grep -oE 'GLIBC_[0-9.]+' | sed 's/GLIBC_//' | sort -V | tail -n 1)
  [ "$(printf '%s\n2.17\n' "$glibc" | sort -V | tail -n 1)" = 2.17 ] ||
    fail "the wheel's library needs glibc $glibc, above its tag's 2.17"

  # Debian's pytest from the system's site-packages; the package only from the wheel.
  local venv=$work/venv
  "$python" -m venv --system-site-packages "$venv" || {
    fail "no venv"
    return
  }
  "$venv/bin/pip" install --quiet --no-index "$linux_wheel" || {
    fail "pip does not install $linux_wheel"
    return
  }
  local site
  site=$("$venv/bin/python" -c 'import sysconfig; print(sysconfig.get_path("platlib"))')
  [ -f "$site/kvpropst/libKvPropSt.so.$major" ] || fail "the library is not in $site/kvpropst"
  loaded_from "$venv/bin/python" "$site"
  run_tests wheel "$venv/bin/python"
}

check_deb() {
  if [ ! -f "$deb" ]; then
    fail "no package $deb"
    finish
  fi
  local field expected value
  for field in Package:python3-kvpropst Version:$version-1 Architecture:all Section:python \
    Priority:optional Source:kvpropst "Depends:python3:any (>= 3.9), libkvpropst$major (>= $version)"; do
    expected=${field#*:}
    field=${field%%:*}
    value=$(dpkg-deb --field "$deb" "$field")
    [ "$value" = "$expected" ] || fail "python3-kvpropst: $field is '$value', not '$expected'"
  done
  local site=usr/lib/python3/dist-packages info=usr/lib/python3/dist-packages/kvpropst-$version.dist-info
  local listed actual
  listed=$(for file in $python_files; do echo "$site/$file"; done
    printf '%s\n' "$info/METADATA" "$info/WHEEL" "$info/top_level.txt" \
      usr/share/doc/python3-kvpropst/changelog.Debian.gz usr/share/doc/python3-kvpropst/changelog.gz \
      usr/share/doc/python3-kvpropst/copyright)
  actual=$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ {sub(/^\.\//, "", $6); print $1, $2, $6}' | sort)
  expected=$(sort <<<"$listed" | sed 's|^|-rw-r--r-- root/root |')
  if [ "$actual" != "$expected" ]; then
    fail "python3-kvpropst holds other files than expected:"
    diff <(echo "$expected") <(echo "$actual") >&2
  fi

  # The project's changelog, compressed as Debian wants it.
  cmp -s <(dpkg-deb --fsys-tarfile "$deb" |
    tar -xO ./usr/share/doc/python3-kvpropst/changelog.gz | gzip -dc) "$source/CHANGELOG.md" ||
    fail "python3-kvpropst: changelog.gz is not CHANGELOG.md"

  lintian_clean python3-kvpropst "$deb"

  # The library's package beside it, both extracted: the loader finds the
  # library by its SONAME on the library path, as on a system with both.
  local runtime root=$work/root multiarch
  runtime=$(find "$packages" -name "libkvpropst${major}_${version}-1_$(dpkg --print-architecture).deb")
  [ -n "$runtime" ] || fail "no libkvpropst$major package beside it"
  multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
  dpkg-deb -x "$deb" "$root"
  dpkg-deb -x "$runtime" "$root"
  loaded_from "$python" "$root" "PYTHONPATH=$root/$site" "LD_LIBRARY_PATH=$root/usr/lib/$multiarch"
  run_tests deb "$python" "PYTHONPATH=$root/$site" "LD_LIBRARY_PATH=$root/usr/lib/$multiarch"
}

check_windows() {
  local tag machine file kind
  for tag in win32:i386 win_amd64:x86-64; do
    machine=${tag#*:}
    tag=${tag%%:*}
    file=$packages/kvpropst-$version-py3-none-$tag.whl
    wheel_check "$file" "$tag" KvPropSt.dll || continue
    unzip -p "$file" kvpropst/KvPropSt.dll >"$work/$tag.dll"
    kind=$(objdump -f "$work/$tag.dll" | sed -n 's/^architecture: \([^,]*\),.*/\1/p')
    case $machine:$kind in
    i386:i386 | x86-64:i386:x86-64) ;;
    *) fail "$(basename "$file") holds a DLL for '$kind', not $machine" ;;
    esac
  done
}

case $check in
wheel) check_wheel ;;
deb) check_deb ;;
windows) check_windows ;;
*)
  echo "$0: unknown check '$check'" >&2
  exit 2
  ;;
esac
finish
