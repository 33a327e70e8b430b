#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, when missing.
# Usage: tools/install-deps.sh [native|all]   (native: no Windows legs)
set -euo pipefail

scope=${1:-all}
packages=(cmake ninja-build g++ make pkg-config binutils googletest libgtest-dev libgmock-dev
          libbenchmark-dev nlohmann-json3-dev locales clang libclang-rt-14-dev)
if [ "$scope" = all ]; then
  # Both Windows DLLs, cross-built and run under Wine.
  packages+=(g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix wine wine32:i386 wine64)
  # MSVC import libraries, the MSVC-ABI test program (with clang) and the PE export check.
  packages+=(llvm lld)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

# Italian locales for the encoding and date tests. The list is read once:
# grep -q on a pipe can stop locale early, which pipefail counts as a miss.
installed_locales=$(locale -a 2>/dev/null || true)
locales_missing=0
for l in it_IT.utf8 it_IT.iso88591; do
  grep -qx "$l" <<<"$installed_locales" || locales_missing=1
done

if [ ${#missing[@]} -eq 0 ] && [ $locales_missing -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing Debian packages: ${missing[*]:-none}" >&2
  [ $locales_missing -eq 1 ] && echo "Missing locales: it_IT.UTF-8 and it_IT ISO-8859-1 (locale-gen)" >&2
  echo "Run this script as root, or install them yourself." >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  if printf '%s\n' "${missing[@]}" | grep -q ':i386$'; then
    dpkg --add-architecture i386
  fi
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
if [ $locales_missing -eq 1 ] || [ ! -f /etc/locale.gen ]; then
  touch /etc/locale.gen
  for l in "it_IT.UTF-8 UTF-8" "it_IT ISO-8859-1"; do
    grep -qx "$l" /etc/locale.gen || echo "$l" >> /etc/locale.gen
  done
  locale-gen >/dev/null
fi
