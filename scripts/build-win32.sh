#!/usr/bin/env bash
# Cross-builds quoravel.exe for Windows with Debian's mingw-w64 (posix threads): 32-bit (i686,
# SSE2) in build-win32-i686/ and 64-bit in build-win32-x86_64/, each with the test program that
# scripts/test-win32.sh runs under Wine. Installs the cross compilers and GoogleTest's sources
# when they are missing. The programs need no DLL beside them:
#   build-win32-i686/src/app/quoravel.exe, build-win32-x86_64/src/app/quoravel.exe
#   scripts/build-win32.sh [i686|x86_64 ...]   (default: both)
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix googletest cmake libcli11-dev
  nlohmann-json3-dev)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  "${as_root[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(i686 x86_64)
jobs=$(nproc)
for target in "${targets[@]}"; do
  build=build-win32-$target
  # A build folder keeps its toolchain; it is named only when the folder is made. -O2 is the
  # Linux build's level too, and compiles much faster than -O3.
  toolchain=()
  [ -f "$build/CMakeCache.txt" ] ||
    toolchain=(-DCMAKE_TOOLCHAIN_FILE="cmake/toolchains/mingw-w64-$target.cmake")
  cmake -S . -B "$build" "${toolchain[@]}" -DCMAKE_BUILD_TYPE=Release \
    "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" -DQUORAVEL_WERROR=ON -DQUORAVEL_MICROBENCH=OFF >/dev/null
  cmake --build "$build" --target quoravel win32_tests export_interrupted_win32_tests -j"$jobs"
  echo "Built $(pwd)/$build/src/app/quoravel.exe"
done
