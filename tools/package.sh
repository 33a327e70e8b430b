#!/usr/bin/env bash
# Builds every package into DIR (made when missing; packages of the same
# names there are replaced):
#   - the Debian packages libkvpropstN, libkvpropst-dev and kvpropst for this
#     machine's architecture, built with Debian's flags (dpkg-buildflags);
#   - KvPropSt-VERSION-windows.zip with the 32-bit and the 64-bit DLL.
# They hold the Italian display texts, as the default build does. The build
# trees are package-deb, package-x86 and package-x64 under KVPROPST_BUILD_DIR
# (default build/); cmake/Package.cmake says what each package holds.
# KVPROPST_WARNINGS_AS_ERRORS=ON makes warnings errors, as tools/test.sh does.
#   tools/package.sh DIR
set -euo pipefail

if [ $# -ne 1 ] || [ -z "$1" ]; then
  echo "usage: $0 DIR" >&2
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
"$root/tools/install-deps.sh" build packages

common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DKVPROPST_LANGUAGE=it -DKVPROPST_BUILD_TESTS=OFF
  "-DKVPROPST_WARNINGS_AS_ERRORS=${KVPROPST_WARNINGS_AS_ERRORS:-OFF}")
if [ -n "${KVPROPST_PACKAGE_MAINTAINER:-}" ]; then
  common+=("-DKVPROPST_PACKAGE_MAINTAINER=$KVPROPST_PACKAGE_MAINTAINER")
fi

# Debian's flags map the source folder to "." in what the compiler writes.
cd "$root"
flags() { dpkg-buildflags --get "$1"; }
cmake -S "$root" -B "$build/package-deb" "${common[@]}" -DCMAKE_INSTALL_PREFIX=/usr \
  "-DCMAKE_C_FLAGS=$(flags CFLAGS) $(flags CPPFLAGS)" \
  "-DCMAKE_CXX_FLAGS=$(flags CXXFLAGS) $(flags CPPFLAGS)" \
  "-DCMAKE_EXE_LINKER_FLAGS=$(flags LDFLAGS)" "-DCMAKE_SHARED_LINKER_FLAGS=$(flags LDFLAGS)"
cmake --build "$build/package-deb"

# Each Windows architecture in its own folders of the one archive, which
# the 32-bit tree makes.
for arch in x64 x86; do
  case $arch in
  x86) toolchain=i686-w64-mingw32 more=("-DKVPROPST_ZIP_BUILD_DIRS=$build/package-x64") ;;
  x64) toolchain=x86_64-w64-mingw32 more=() ;;
  esac
  cmake -S "$root" -B "$build/package-$arch" "${common[@]}" "${more[@]}" \
    "-DCMAKE_TOOLCHAIN_FILE=$root/cmake/$toolchain.cmake" \
    "-DCMAKE_INSTALL_BINDIR=bin/$arch" "-DCMAKE_INSTALL_LIBDIR=lib/$arch"
  cmake --build "$build/package-$arch"
done

staging=$build/package-staging
rm -rf "$staging"
cpack --config "$build/package-deb/CPackConfig.cmake" -B "$staging"
cpack --config "$build/package-x86/CPackConfig.cmake" -B "$staging"

made=()
for file in "$staging"/*.deb "$staging"/*.zip; do
  mv -f "$file" "$out/"
  made+=("$out/$(basename "$file")")
done
rm -rf "$staging"
printf 'package: %s\n' "${made[@]}"
