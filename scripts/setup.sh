#!/usr/bin/env bash
# Installs the Debian packages that building and running the program need; with --tests also
# those the tests, the benchmarks, the fuzzers and the peer of `bench --peer` need (scripts/test.sh
# asks for them). Safe to run again: it installs only what is missing. Runs apt-get as root, or
# through sudo.
#   scripts/setup.sh [--tests]
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libdbus-1-dev libpng-dev libcli11-dev libassimp-dev nlohmann-json3-dev
  zenity help2man
)
# Where the processor has no SSE2 (ARM), SIMDe implements its intrinsics.
case $(dpkg --print-architecture) in
  amd64 | i386) ;;
  *) packages+=(libsimde-dev) ;;
esac
if [ "${1:-}" = "--tests" ]; then
  packages+=(
    libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-14-dev
    xvfb xauth xdotool x11-utils xfonts-base dbus-daemon
    lib3ds-dev assimp-utils
    libosmesa6-dev lintian
  )
elif [ "$#" -gt 0 ]; then
  echo "usage: scripts/setup.sh [--tests]" >&2
  exit 2
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi
"${as_root[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
