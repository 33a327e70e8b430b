#!/usr/bin/env bash
# Builds every package into DIR (made when missing; packages of the same
# names there are replaced):
#   - the Debian packages libkvpropstN, libkvpropst-dev and kvpropst for this
#     machine's architecture, built with Debian's flags (dpkg-buildflags);
#   - KvPropSt-VERSION-windows.zip with the 32-bit and the 64-bit DLL;
#   - the Python package's wheels for Linux and both Windows architectures,
#     each with its library inside, and python3-kvpropst (python/package.sh).
# They hold the Italian display texts, as the default build does. The build
# trees are package-deb, package-x86 and package-x64 under KVPROPST_BUILD_DIR
# (default build/); cmake/Package.cmake says what each package holds.
# KVPROPST_WARNINGS_AS_ERRORS=ON makes warnings errors, as tools/test.sh does.
#   tools/package.sh [--arch ARCH] DIR
# --arch makes only the Debian packages, for the Debian architecture ARCH:
# cross-built with cmake/TRIPLET-linux-gnu.cmake and Debian's flags for
# ARCH, their dependencies read for ARCH, in the build tree package-deb-ARCH.
set -euo pipefail

arch=
if [ $# -eq 3 ] && [ "$1" = --arch ]; then
  arch=$2
  shift 2
fi
if [ $# -ne 1 ] || [ -z "$1" ]; then
  echo "usage: $0 [--arch ARCH] DIR" >&2
  exit 2
fi
if [ -n "${KVPROPST_LANGUAGE:-}" ] && [ "$KVPROPST_LANGUAGE" != it ]; then
  echo "$0: the packages hold the Italian texts; KVPROPST_LANGUAGE=$KVPROPST_LANGUAGE" \
    "is for builds of your own (see the README)" >&2
  exit 2
fi

root=$(cd "$(dirname "$0")/.." && pwd)
build=${KVPROPST_BUILD_DIR:-$root/build}
mkdir -p "$1"
out=$(cd "$1" && pwd)
"$root/tools/install-deps.sh" build packages python-wheels ${arch:+"deb-$arch"}

common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DKVPROPST_LANGUAGE=it -DKVPROPST_BUILD_TESTS=OFF
  "-DKVPROPST_WARNINGS_AS_ERRORS=${KVPROPST_WARNINGS_AS_ERRORS:-OFF}")
if [ -n "${KVPROPST_PACKAGE_MAINTAINER:-}" ]; then
  common+=("-DKVPROPST_PACKAGE_MAINTAINER=$KVPROPST_PACKAGE_MAINTAINER")
fi

deb_tree=$build/package-deb
deb_more=()
if [ -n "$arch" ]; then
  # dpkg's tools, dpkg-buildflags here and dpkg-shlibdeps under cpack, then
  # work for ARCH: its flags, and its packages for the libraries linked.
  triplet=$(dpkg-architecture -a"$arch" -qDEB_HOST_GNU_TYPE 2>/dev/null)
  eval "$(CC=$triplet-gcc dpkg-architecture -a"$arch" -s)"
  deb_tree=$build/package-deb-$arch
  # The library folder of ARCH, which CMake cannot tell from a cross compiler.
  deb_more=("-DCMAKE_TOOLCHAIN_FILE=$root/cmake/$triplet.cmake"
    "-DCPACK_DEBIAN_PACKAGE_ARCHITECTURE=$arch" "-DCMAKE_INSTALL_LIBDIR=lib/$DEB_HOST_MULTIARCH")
fi

# Debian's flags map the source folder to "." in what the compiler writes.
cd "$root"
flags() { dpkg-buildflags --get "$1"; }
cmake -S "$root" -B "$deb_tree" "${common[@]}" "${deb_more[@]}" -DCMAKE_INSTALL_PREFIX=/usr \
  "-DCMAKE_C_FLAGS=$(flags CFLAGS) $(flags CPPFLAGS)" \
  "-DCMAKE_CXX_FLAGS=$(flags CXXFLAGS) $(flags CPPFLAGS)" \
  "-DCMAKE_EXE_LINKER_FLAGS=$(flags LDFLAGS)" "-DCMAKE_SHARED_LINKER_FLAGS=$(flags LDFLAGS)"
cmake --build "$deb_tree"

# Each Windows architecture in its own folders of the one archive, which
# the 32-bit tree makes.
windows=()
[ -n "$arch" ] || windows=(x64 x86)
for win in "${windows[@]}"; do
  case $win in
  x86) toolchain=i686-w64-mingw32 more=("-DKVPROPST_ZIP_BUILD_DIRS=$build/package-x64") ;;
  x64) toolchain=x86_64-w64-mingw32 more=() ;;
  esac
  cmake -S "$root" -B "$build/package-$win" "${common[@]}" "${more[@]}" \
    "-DCMAKE_TOOLCHAIN_FILE=$root/cmake/$toolchain.cmake" \
    "-DCMAKE_INSTALL_BINDIR=bin/$win" "-DCMAKE_INSTALL_LIBDIR=lib/$win"
  cmake --build "$build/package-$win"
done

staging=$build/package-staging${arch:+-$arch}
rm -rf "$staging"
cpack --config "$deb_tree/CPackConfig.cmake" -B "$staging"
[ -n "$arch" ] || cpack --config "$build/package-x86/CPackConfig.cmake" -B "$staging"

files=("$staging"/*.deb)
[ -n "$arch" ] || files+=("$staging"/*.zip)
made=()
for file in "${files[@]}"; do
  mv -f "$file" "$out/"
  made+=("$out/$(basename "$file")")
done
rm -rf "$staging"

# The Python package, from the same trees.
if [ -z "$arch" ]; then
  # Captured first, so that set -e sees the script fail.
  python_out=$("$root/python/package.sh" "$deb_tree" "$build/package-x86" \
    "$build/package-x64" "$build/package-python" "$out")
  mapfile -t python_made <<<"$python_out"
  made+=("${python_made[@]}")
fi
printf 'package: %s\n' "${made[@]}"
