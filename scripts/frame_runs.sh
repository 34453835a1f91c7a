# The headless runs whose dumps two builds of the program must agree on byte for byte, shared
# by the Windows and the ARM tests (sourced, not run). Each run dumps the colour buffer (and the
# editor panel) of every iteration: every render mode on the sample model, on it again under
# the other texture projections, texture, height field, lights and the trail, and on the logo
# and the tube after a drag in the editor, whose export (F8) is compared as well. A run takes
# one key per iteration and one iteration more after the last; SPACE steps through the modes
# as many times as the program's --help counts them.

# compare_frame_runs OUT NAME_A NAME_B RUN_A RUN_B: each run by both programs, in
# OUT/run/NAME_A and OUT/run/NAME_B, where RUN_A (a program of this machine) and RUN_B are
# commands (split at spaces) that run the program with the arguments appended (each in its dump
# folder, where F8 puts the exports). Says per run whether every file is identical; returns 1 if
# any differ or are missing.
compare_frame_runs() {
  local out=$1 name_a=$2 name_b=$3 run_a=$4 run_b=$5 status=0 model mode_count spaces
  model=$(realpath samples/torus_knot.3ds)
  mode_count=$(scripts/render-mode-count.sh "$run_a")
  spaces=$(printf 'SPACE %.0s' $(seq 2 "$mode_count"))
  # A name and the keys.
  local runs=(
    "modes|$spaces"
    "texture-settings|F5 F5 F5 F7 F6 TAB F1 $spaces"
    "objects|F2 $spaces F2 F2 F3 F4 down:520,250 move:600,400 up:600,400 F2 $spaces F8"
  )
  for run in "${runs[@]}"; do
    local name keys key_list frames dumps folder
    IFS='|' read -r name keys <<<"$run"
    read -ra key_list <<<"$keys"
    frames=$((${#key_list[@]} + 1))
    dumps=$(seq -s, 0 $((frames - 1)))
    folder=$out/$name
    rm -rf "$folder"
    mkdir -p "$folder/$name_a" "$folder/$name_b"
    local args=(--headless --seed 4242 --frames "$frames" --keys "$keys" --dump "$dumps" --dump-panel --out .)
    (cd "$folder/$name_a" && $run_a "${args[@]}" "$model") || echo "  $name: the $name_a run failed"
    (cd "$folder/$name_b" && $run_b "${args[@]}" "$model") || echo "  $name: the $name_b run failed"
    local differing=0 count expected
    for file in "$folder/$name_a"/*; do
      cmp -s "$file" "$folder/$name_b/$(basename "$file")" || { differing=$((differing + 1)); echo "  differs: $file"; }
    done
    count=$(ls "$folder/$name_a" | wc -l)
    expected=$((frames * 2))
    case $keys in *F8) expected=$((expected + 2)) ;; esac
    if [ "$count" -ne "$expected" ] || [ "$differing" -ne 0 ]; then
      echo "  $name: $differing of $count files differ (expected $expected)"
      status=1
    else
      echo "  $name: all $count files identical"
    fi
  done
  return $status
}
