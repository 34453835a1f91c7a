#!/usr/bin/env bash
# Builds the program for 64-bit ARM Linux (scripts/build-arm64.sh) and tests it under qemu: the
# unit tests of the portable layers (raster, scene, shading, pipeline, editor, model), and
# headless frames of every render mode compared byte for byte with those of the x86 build with
# the same exact arithmetic (-DQUORAVEL_EXACT_RECIPROCAL=ON), which it builds in
# $QUORAVEL_EXACT_BUILD (default build-exact/). Where the cross compiler, the arm64 libraries
# or qemu cannot be installed it says so in one line and ends with success.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/install_missing.sh
source scripts/build_or_skip.sh
build_or_skip "ARM tests skipped: the aarch64 cross compiler, the arm64 libraries or qemu cannot be installed here." \
  scripts/build-arm64.sh install_missing qemu-user

exact_build=${QUORAVEL_EXACT_BUILD:-build-exact}
[ -f "$exact_build/CMakeCache.txt" ] ||
  cmake -S . -B "$exact_build" -DQUORAVEL_WERROR=ON -DQUORAVEL_EXACT_RECIPROCAL=ON >/dev/null
cmake --build "$exact_build" --target quoravel -j"$(nproc)" >/dev/null

status=0
echo "== arm64: unit tests under qemu"
# The suites run side by side, each with its output in a log; shown are their summaries, or
# the failures and the last case started.
logs=build-arm64/unit-test-logs
mkdir -p "$logs"
suites=(raster_tests scene_tests shading_tests pipeline_tests tests/editor/editor_tests model_tests)
pids=()
for suite in "${suites[@]}"; do
  qemu-aarch64 "build-arm64/$suite" >"$logs/$(basename "$suite").log" 2>&1 &
  pids+=($!)
done
for i in "${!suites[@]}"; do
  log=$logs/$(basename "${suites[$i]}").log
  if wait "${pids[$i]}"; then
    echo "  $(basename "${suites[$i]}"): $(grep -E '^\[  PASSED ' "$log")"
  else
    status=1
    echo "  $(basename "${suites[$i]}") failed:"
    grep -E '^\[  FAILED|^\[ RUN' "$log" | tail -8
    echo "  see $log"
  fi
done

echo "== arm64: headless frames against the x86 build with exact arithmetic"
source scripts/frame_runs.sh
compare_frame_runs build-arm64/frame-runs x86 arm64 "$(realpath "$exact_build/src/app/quoravel")" \
  "qemu-aarch64 $(realpath build-arm64/src/app/quoravel)" || status=1
exit $status
