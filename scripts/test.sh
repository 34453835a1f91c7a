#!/usr/bin/env bash
# Builds everything and runs all tests: the normal build, then the whole suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer, then the fuzzers for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --tests
jobs=$(nproc)

cmake -S . -B build -DQUORAVEL_WERROR=ON
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

cmake -S . -B build-asan -DQUORAVEL_SANITIZE=ON -DQUORAVEL_WERROR=ON -DQUORAVEL_MICROBENCH=OFF
cmake --build build-asan -j"$jobs"
ctest --test-dir build-asan --output-on-failure -j"$jobs"

if [ -x scripts/fuzz.sh ]; then
  scripts/fuzz.sh "${QUORAVEL_FUZZ_SECONDS:-120}"
fi
