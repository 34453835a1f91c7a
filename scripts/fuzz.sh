#!/usr/bin/env bash
# Builds the fuzzing harnesses with clang in build-fuzz/ and runs them one after another for
# SECONDS seconds in all (default 120), shared evenly: the 3DS reader, the ASC reader, the
# whole pipeline from file bytes to one frame in a render mode of the input's choice, and the
# way through assimp (its seeds get a first byte that picks the format they are read as). The corpora are seeded from
# the shared model collection (when QUORAVEL_SHARED_DIR names one), tests/data, samples/ and the committed
# seeds; the 3DS reader also gets two generated files that fill the mesh to just below its
# limit of 65,535 vertices and faces. A crash or a timeout leaves its input in
# build-fuzz/crashes/ and fails the script; turn it into a small file under
# tests/fuzz/regressions/ so that the model tests replay it.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-120}
build=build-fuzz
harnesses=(read_3ds read_asc pipeline read_assimp)
each=$((seconds / ${#harnesses[@]}))
[ "$each" -ge 1 ] || each=1

CC=clang CXX=clang++ cmake -S . -B "$build" -DQUORAVEL_FUZZ=ON -DQUORAVEL_MICROBENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target "${harnesses[@]/#/fuzz_}" make_large_seeds -j"$(nproc)"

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

# The shared model collection, where QUORAVEL_SHARED_DIR names a shared folder.
shared=${QUORAVEL_SHARED_DIR:+$QUORAVEL_SHARED_DIR/models}
seed_corpus "$build/corpus-read_3ds" '*.3ds' "$shared" tests/data samples tests/fuzz/corpus/3ds tests/fuzz/regressions
seed_corpus "$build/corpus-read_asc" '*.asc' "$shared" tests/data samples tests/fuzz/corpus/asc tests/fuzz/regressions
chmod -R u+w "$build/corpus-read_3ds" "$build/corpus-read_asc"
# The assimp harness reads its first byte as the format: 0 OBJ, 1 PLY, 2 STL, 3 OFF, 4 glTF,
# 5 GLB, 6 COLLADA, as in fuzz_read_assimp.cpp.
mkdir -p "$build/corpus-read_assimp"
format=0
for extension in obj ply stl off gltf glb dae; do
  for folder in "$shared" tests/data/models/own; do
    [ -d "$folder" ] || continue
    find "$folder" -type f -iname "*.$extension" -size -64k -print0 |
      while IFS= read -r -d '' model; do
        { printf "\\$(printf '%03o' "$format")"; cat "$model"; } >"$build/corpus-read_assimp/$format-$(basename "$model")"
      done
  done
  format=$((format + 1))
done
"$build/tests/fuzz/make_large_seeds" "$build/corpus-read_3ds"

# The pipeline harness reads its view settings from the last six bytes: each model seed gets
# them once for every render mode, with the trail off, frame 0 and view_scale 300.0.
mkdir -p "$build/corpus-pipeline"
for model in tests/fuzz/corpus/3ds/* tests/fuzz/corpus/asc/* tests/fuzz/regressions/*.3ds \
    tests/fuzz/regressions/*.asc; do
  for mode in $(seq 0 13); do
    { cat "$model"; printf "\\$(printf %03o $((mode * 2)))\000\000\000\226\103"; } \
      >"$build/corpus-pipeline/$(basename "$model")-mode-$mode"
  done
done
cat tests/fuzz/3ds.dict tests/fuzz/asc.dict >"$build/pipeline.dict"

# Per harness: the longest input and the dictionary. The 3DS reader needs inputs of up to a
# megabyte to reach its totals. ASC texts are read line by line and grow without limit, so
# that corpus is kept to short texts that run fast. A frame costs time in proportion to the
# triangles' area, so the pipeline harness gets small meshes and a short timeout: an input
# that takes longer is a fault of its own.
declare -A max_len=([read_3ds]=1048576 [read_asc]=4096 [pipeline]=8192 [read_assimp]=65536)
declare -A timeout=([read_3ds]=10 [read_asc]=10 [pipeline]=5 [read_assimp]=10)
declare -A dict=([read_3ds]=tests/fuzz/3ds.dict [read_asc]=tests/fuzz/asc.dict [pipeline]="$build/pipeline.dict"
  [read_assimp]=tests/fuzz/assimp.dict)

status=0
for harness in "${harnesses[@]}"; do
  mkdir -p "$build/crashes/$harness"
  log="$build/fuzz_$harness.log"
  echo "fuzz_$harness: $each s"
  if ! "$build/tests/fuzz/fuzz_$harness" -max_total_time="$each" -max_len="${max_len[$harness]}" \
      -timeout="${timeout[$harness]}" -dict="${dict[$harness]}" -print_final_stats=1 \
      -artifact_prefix="$build/crashes/$harness/" "$build/corpus-$harness" >"$log" 2>&1; then
    status=1
    echo "fuzz_$harness found a failure; see $log and $build/crashes/$harness/"
  fi
  grep -E "^(Done|#[0-9]+ +DONE)" "$log" | tail -1 || true
  grep -o "stat::number_of_executed_units: [0-9]*" "$log" || true
done
exit $status
