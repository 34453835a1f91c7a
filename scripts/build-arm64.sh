#!/usr/bin/env bash
# Cross-builds the program for 64-bit ARM Linux with Debian's aarch64 cross compiler into
# build-arm64/ (build-arm64/src/app/quoravel), with the unit test programs of the portable
# layers (raster, scene, shading, pipeline, editor, model) that scripts/test-arm64.sh runs
# under qemu. The target's libraries come from Debian's arm64 architecture, which it adds.
# Exits with 77 when the cross compiler or the arm64 libraries cannot be installed.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/install_missing.sh

if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  "${as_root[@]}" dpkg --add-architecture arm64 2>/dev/null || true
fi
if ! install_missing g++-aarch64-linux-gnu libsimde-dev cmake libcli11-dev nlohmann-json3-dev \
    libpng-dev:arm64 libsdl2-dev:arm64 libx11-dev:arm64 libdbus-1-dev:arm64 libgtest-dev:arm64; then
  exit 77
fi

build=build-arm64
toolchain=()
[ -f "$build/CMakeCache.txt" ] || toolchain=(-DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64-linux-gnu.cmake)
cmake -S . -B "$build" "${toolchain[@]}" -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" \
  -DQUORAVEL_WERROR=ON -DQUORAVEL_MICROBENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target quoravel raster_tests scene_tests shading_tests \
  pipeline_tests editor_tests model_tests
echo "Built $(pwd)/$build/src/app/quoravel"
