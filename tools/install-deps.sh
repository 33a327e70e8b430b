#!/usr/bin/env bash
# Installs the Debian packages and locales of the named groups that are
# missing; without root it names them and fails.
#   tools/install-deps.sh GROUP...
set -euo pipefail

# One group a line: its name, what needs it, its packages, and the locales
# it needs as lines of /etc/locale.gen (comma between them).
groups_table() {
  cat <<'EOF'
build         | the library and the kvpropst tool           | cmake ninja-build g++ nlohmann-json3-dev python3 |
test          | the tests, their locales and ABI checks     | libgtest-dev libgmock-dev pkg-config locales abigail-tools python3 ccache | it_IT.UTF-8 UTF-8, it_IT ISO-8859-1
windows       | the 32-bit Windows DLL and Wine to test it  | g++-mingw-w64-i686-posix googletest wine wine32:i386 | ja_JP.UTF-8 UTF-8, zh_CN.UTF-8 UTF-8, zh_TW.UTF-8 UTF-8, ko_KR.UTF-8 UTF-8, ru_RU.UTF-8 UTF-8, pl_PL.UTF-8 UTF-8
windows64     | the 64-bit Windows DLL and Wine to test it  | g++-mingw-w64-x86-64-posix googletest wine wine64 | ja_JP.UTF-8 UTF-8
msvc          | the MSVC import libraries and the ABI tests | llvm lld clang |
fuzz          | the fuzz targets (clang and libFuzzer)      | clang libclang-rt-dev |
packages      | the Debian packages and the Windows ZIP     | dpkg-dev file g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix llvm |
package-tests | the tests of the packages                   | lintian pkg-config clang lld wine wine32:i386 wine64 |
linux-i386    | the 32-bit x86 Linux build, run under qemu  | g++-i686-linux-gnu googletest qemu-user |
linux-arm64   | the arm64 Linux build, run under qemu       | g++-aarch64-linux-gnu googletest qemu-user |
linux-s390x   | the big-endian s390x build, run under qemu  | g++-s390x-linux-gnu googletest qemu-user locales |
deb-arm64     | the arm64 Debian packages and their checks  | g++-aarch64-linux-gnu dpkg-dev qemu-user libc6:arm64 libstdc++6:arm64 libgcc-s1:arm64 |
bench         | the benchmark                               | libbenchmark-dev |
python        | the Python package's tests, Dask's included | python3 python3-pytest python3-coverage python3-dask python3-distributed |
python-wheels | the Python wheels and Debian package        | python3 python3-build python3-setuptools python3-wheel python3-venv python3-pip |
callgrind     | the benchmark's --callgrind mode            | valgrind |
wasm          | the WebAssembly module and its package      | clang lld wasi-libc libc++-14-dev-wasm32 libc++abi-14-dev-wasm32 libclang-rt-14-dev-wasm32 nodejs |
browser       | the package's page tested in Chromium       | chromium fonts-ipafont-gothic |
EOF
}

trim() {
  local text=$1
  text=${text#"${text%%[![:space:]]*}"}
  printf '%s' "${text%"${text##*[![:space:]]}"}"
}

if [ $# -eq 0 ]; then
  echo "usage: $0 GROUP... (groups: $(groups_table | cut -d'|' -f1 | xargs))" >&2
  exit 2
fi

# The name `locale -a` lists for a line of /etc/locale.gen:
# "it_IT.UTF-8 UTF-8" is it_IT.utf8, "it_IT ISO-8859-1" it_IT.iso88591.
listed_name() {
  local name=${1%% *} charset=${1#* }
  charset=${charset//-/}
  printf '%s.%s' "${name%%.*}" "${charset,,}"
}

installed_locales=$(locale -a 2>/dev/null || true)
missing_packages=()
missing_locales=()
report=() # a line per group that misses something
for group in "$@"; do
  line=""
  [[ $group =~ ^[a-z0-9-]+$ ]] && line=$(groups_table | grep -E "^$group +\|") || {
    echo "$0: unknown group '$group' (groups: $(groups_table | cut -d'|' -f1 | xargs))" >&2
    exit 2
  }
  IFS='|' read -r _ purpose packages locales <<<"$line"
  missing=()
  for package in $packages; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [ "$status" = "install ok installed" ] || {
      missing+=("$package")
      missing_packages+=("$package")
    }
  done
  IFS=',' read -r -a entries <<<"$locales"
  for entry in "${entries[@]}"; do
    entry=$(trim "$entry")
    [ -z "$entry" ] || grep -qxi "$(listed_name "$entry")" <<<"$installed_locales" || {
      missing+=("locale '$entry'")
      missing_locales+=("$entry")
    }
  done
  [ ${#missing[@]} -eq 0 ] || report+=("$group, $(trim "$purpose"): ${missing[*]}")
done

if [ ${#report[@]} -eq 0 ]; then
  exit 0
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing Debian packages and locales:" >&2
  printf '  %s\n' "${report[@]}" >&2
  echo "Run $0 $* as root, or install them yourself." >&2
  exit 1
fi

printf 'install-deps: %s\n' "${report[@]}"
export DEBIAN_FRONTEND=noninteractive
if [ ${#missing_packages[@]} -gt 0 ]; then
  # Groups may share packages.
  mapfile -t missing_packages < <(printf '%s\n' "${missing_packages[@]}" | sort -u)
  # Packages of another architecture (wine32:i386, libc6:arm64) need it
  # known to dpkg.
  for arch in $(printf '%s\n' "${missing_packages[@]}" | sed -n 's/.*:\([a-z0-9]*\)$/\1/p' |
    sort -u); do
    dpkg --print-foreign-architectures | grep -qx "$arch" || dpkg --add-architecture "$arch"
  done
  # Another apt may hold the lock for a while; wait for it.
  apt-get -q -o DPkg::Lock::Timeout=300 update
  apt-get -q -o DPkg::Lock::Timeout=300 install -y --no-install-recommends \
    "${missing_packages[@]}"
fi
if [ ${#missing_locales[@]} -gt 0 ]; then
  mapfile -t missing_locales < <(printf '%s\n' "${missing_locales[@]}" | sort -u)
  touch /etc/locale.gen
  for entry in "${missing_locales[@]}"; do
    grep -qx "$entry" /etc/locale.gen || echo "$entry" >>/etc/locale.gen
  done
  locale-gen
fi
