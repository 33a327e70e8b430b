#!/usr/bin/env bash
# Makes the Python package's wheels and its Debian package from the build
# trees of tools/package.sh, which calls it, into OUT; prints the files made,
# one a line:
#   - kvpropst-V-py3-none-manylinux_2_17_ARCH.whl with the Linux library
#     (stripped) beside the package, for this machine's architecture;
#   - kvpropst-V-py3-none-win32.whl and -win_amd64.whl with the 32-bit and
#     the 64-bit KvPropSt.dll;
#   - python3-kvpropst_V-1_all.deb: the package alone, for the system's
#     library (libkvpropst1).
# The wheels are built offline by Debian's python3-build and setuptools.
#   python/package.sh DEB_TREE X86_TREE X64_TREE WORK OUT
set -euo pipefail

deb_tree=$1 x86_tree=$2 x64_tree=$3 work=$4 out=$5
root=$(cd "$(dirname "$0")/.." && pwd)
python=/usr/bin/python3
version=$(sed -n 's/^#define KVPROPST_VERSION "\(.*\)"$/\1/p' "$root/include/kvpropst.h")
major=${version%%.*}

# The files' times in the wheels: the last commit's, so that a rebuild of
# the same sources gives the same wheels.
stamp=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || date +%s)}

rm -rf "$work"
mkdir -p "$work"

# The package's sources as setup.py finds them: python/ beside include/.
source_tree() {
  local tree=$work/$1
  mkdir -p "$tree/python" "$tree/include"
  cp "$root/python/pyproject.toml" "$root/python/setup.py" "$root/python/README.md" "$tree/python/"
  cp "$root/LICENSE" "$tree/python/LICENSE"
  cp -r "$root/python/kvpropst" "$tree/python/"
  rm -rf "$tree/python/kvpropst/__pycache__"
  cp "$root/include/kvpropst.h" "$tree/include/"
  printf '%s/python\n' "$tree"
}

# wheel NAME [PLATFORM LIBRARY]: a wheel of its own source tree, the library
# beside the package when given.
wheel() {
  local name=$1 platform=${2:-} library=${3:-} tree
  tree=$(source_tree "$name")
  local options=()
  if [ -n "$platform" ]; then
    cp "$library" "$tree/kvpropst/$(basename "$library")"
    options=("-C--build-option=--plat-name=$platform")
  fi
  (cd "$tree" && SOURCE_DATE_EPOCH=$stamp "$python" -m build --wheel \
    --no-isolation --outdir "$work/wheels" "${options[@]}" . >"$work/$name.log" 2>&1) || {
    cat "$work/$name.log" >&2
    exit 1
  }
}

# install_runtime TREE NAME: the Runtime component of TREE, stripped, in WORK/NAME.
install_runtime() {
  cmake --install "$1" --component Runtime --prefix "$work/$2" --strip >/dev/null
}

# The Linux library: manylinux_2_17 (manylinux2014) when it needs the C
# library alone and no glibc symbol version above 2.17.
install_runtime "$deb_tree" linux
library=$(find "$work/linux" -name "libKvPropSt.so.$version" -type f)
needed=$(readelf -d "$library" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | xargs)
glibc=$(objdump -T "$library" | grep -oE 'GLIBC_[0-9.]+' | sed 's/GLIBC_//' | sort -V | tail -n 1)
if [ "$needed" != libc.so.6 ] ||
  [ "$(printf '%s\n2.17\n' "$glibc" | sort -V | tail -n 1)" != 2.17 ]; then
  echo "$0: the library needs $needed, glibc $glibc: more than manylinux_2_17 allows" >&2
  exit 1
fi
cp "$library" "$work/libKvPropSt.so.$major"
wheel linux "manylinux_2_17_$(uname -m)" "$work/libKvPropSt.so.$major"

for win in x86:win32:"$x86_tree" x64:win_amd64:"$x64_tree"; do
  IFS=: read -r arch platform tree <<<"$win"
  install_runtime "$tree" "$arch"
  wheel "$platform" "$platform" "$work/$arch/bin/$arch/KvPropSt.dll"
done

# The Debian package: the pure wheel unpacked where Debian's Python finds
# its packages, as an installer unpacks it.
wheel pure
deb=$work/deb
site=$deb/usr/lib/python3/dist-packages
docs=$deb/usr/share/doc/python3-kvpropst
mkdir -p "$site" "$docs" "$deb/DEBIAN"
"$python" -m zipfile -e "$work/wheels/kvpropst-$version-py3-none-any.whl" "$site"
# Debian keeps the licence in the copyright file, and no installer record.
rm -f "$site/kvpropst-$version.dist-info/RECORD" "$site/kvpropst-$version.dist-info/LICENSE"
# The project's changelog, as every package of it carries it.
cp "$deb_tree/debian/copyright" "$deb_tree/debian/changelog.gz" \
  "$deb_tree/debian/changelog.Debian.gz" "$docs/"
maintainer=$(sed -n 's/^KVPROPST_PACKAGE_MAINTAINER:STRING=//p' "$deb_tree/CMakeCache.txt")
find "$deb" -type d -exec chmod 0755 {} +
find "$deb" -type f -exec chmod 0644 {} +
size=$(du -sk --exclude=DEBIAN "$deb" | cut -f1)
# The languages' English names, the last column of res/languages.txt, in
# lines of a Debian description.
languages=$(sed -n -E '/^[^#]/{s/ *#.*//; s/^([^ ]+ +){6}//p}' "$root/res/languages.txt" |
  paste -sd, | sed 's/,/, /g; s/$/./' | fold -s -w 72 | sed 's/ *$//; s/^/ /')
cat >"$deb/DEBIAN/control" <<EOF
Package: python3-kvpropst
Source: kvpropst
Version: $version-1
Architecture: all
Maintainer: $maintainer
Installed-Size: $size
Depends: python3:any (>= 3.9), libkvpropst$major (>= $version)
Section: python
Priority: optional
Description: display texts of camera-picture records - Python 3 package
 KvPropSt turns the raw settings and properties of digital-camera pictures
 into rows of name, value and unit texts for a photo application to show.
 .
 This package holds the Python 3 package kvpropst, over the shared library's
 session interface: tables in any language the library carries, rows with
 their catalogue ids, the builder, and batches on threads. The languages:
$languages
EOF
(cd "$deb" && find usr -type f -print0 | sort -z | xargs -0 md5sum >DEBIAN/md5sums)
chmod 0644 "$deb/DEBIAN/control" "$deb/DEBIAN/md5sums"
dpkg-deb --root-owner-group -Zxz --build "$deb" "$work/python3-kvpropst_$version-1_all.deb" >/dev/null

for file in "$work"/wheels/kvpropst-"$version"-py3-none-{manylinux,win}*.whl \
  "$work/python3-kvpropst_$version-1_all.deb"; do
  mv -f "$file" "$out/"
  printf '%s/%s\n' "$out" "$(basename "$file")"
done
