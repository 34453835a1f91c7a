#!/usr/bin/env bash
# Builds the fuzzing harnesses of the model readers with clang in build-fuzz/ and runs each for
# SECONDS seconds (default 60) on a corpus seeded from the shared model collection (when there
# is one), tests/data, samples/ and the committed seeds. A crash leaves its input in
# build-fuzz/crashes/ and fails the script; turn it into a small file under
# tests/fuzz/regressions/ so that the model tests replay it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=build-fuzz

CC=clang CXX=clang++ cmake -S . -B "$build" -DQUORAVEL_FUZZ=ON -DQUORAVEL_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target fuzz_read_3ds fuzz_read_asc -j"$(nproc)"

# Seeds: every file of the given folders whose name ends in one of the patterns.
seed_corpus() {
  local corpus=$1; shift
  local pattern=$1; shift
  mkdir -p "$corpus"
  for folder in "$@"; do
    [ -d "$folder" ] || continue
    find "$folder" -type f -iname "$pattern" -size -1024k -exec cp -t "$corpus" {} + 2>/dev/null || true
  done
}

shared=../shared/models
seed_corpus "$build/corpus-3ds" '*.3ds' "$shared" tests/data samples tests/fuzz/corpus/3ds tests/fuzz/regressions
seed_corpus "$build/corpus-asc" '*.asc' "$shared" tests/data samples tests/fuzz/corpus/asc tests/fuzz/regressions

chmod -R u+w "$build/corpus-3ds" "$build/corpus-asc"
status=0
for reader in 3ds asc; do
  mkdir -p "$build/crashes/$reader"
  log="$build/fuzz_read_$reader.log"
  echo "fuzz_read_$reader: $seconds s"
  if ! "$build/tests/fuzz/fuzz_read_$reader" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
      -dict="tests/fuzz/$reader.dict" -print_final_stats=1 -artifact_prefix="$build/crashes/$reader/" \
      "$build/corpus-$reader" >"$log" 2>&1; then
    status=1
    echo "fuzz_read_$reader found a failure; see $log and $build/crashes/$reader/"
  fi
  grep -E "^(Done|#[0-9]+ +DONE)" "$log" | tail -1 || true
  grep -o "stat::number_of_executed_units: [0-9]*" "$log" || true
done
exit $status
