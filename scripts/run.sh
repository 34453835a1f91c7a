#!/usr/bin/env bash
# Installs what is missing, builds the program (Release) in build-run/ and runs it in its
# window with the given arguments (default: the bundled sample model). When no window can be
# opened (no display, or a DISPLAY whose server is gone) it runs the same main loop headless on
# the same arguments, steps through every render mode with SPACE, and saves one window picture
# per mode into out/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

cmake -S . -B build-run -DCMAKE_BUILD_TYPE=Release -DQUORAVEL_TESTS=OFF -DQUORAVEL_MICROBENCH=OFF
cmake --build build-run --target quoravel -j"$(nproc)"

program=build-run/src/app/quoravel
if [ "$#" -eq 0 ]; then set -- samples/torus_knot.3ds; fi

# The window run's standard error is copied aside: only its "cannot open the window" line
# turns the run headless, any other failure ends the script with the program's exit code.
window_errors=$(mktemp)
trap 'rm -f "$window_errors"' EXIT
status=0
{ "$program" "$@" 2>&1 1>&3 3>&- | tee "$window_errors" >&2; } 3>&1 || status=$?
if [ "$status" -eq 0 ] || ! grep -q "cannot open the window" "$window_errors"; then
  exit "$status"
fi

# The count as the messages spell it: in words up to nineteen, in digits beyond.
in_words() {
  local words=(zero one two three four five six seven eight nine ten eleven twelve thirteen
    fourteen fifteen sixteen seventeen eighteen nineteen)
  if [ "$1" -lt "${#words[@]}" ]; then echo "${words[$1]}"; else echo "$1"; fi
}

# 256 frames: each mode is shown for 18 frames, then SPACE selects the next one. The picture
# of each mode is its last frame, taken just before the SPACE that leaves it.
mode_count=$(scripts/render-mode-count.sh "$program")
frames_per_mode=18
keys=()
pictures=()
for mode in $(seq 0 $((mode_count - 1))); do
  for _ in $(seq 2 "$frames_per_mode"); do keys+=(wait); done
  keys+=(SPACE)
  pictures+=($(( (mode + 1) * frames_per_mode - 1 )))
done
mkdir -p out
"$program" --headless --mode 0 --frames 256 --keys "${keys[*]}" \
  --dump-window "$(IFS=,; echo "${pictures[*]}")" --out out "$@"
# The pictures come named by iteration; from mode 0 on, the nth is that of mode n.
for mode in "${!pictures[@]}"; do
  mv "$(printf 'out/window-%04d.png' "${pictures[$mode]}")" "$(printf 'out/mode-%02d.png' "$mode")"
done
echo "No window could be opened, so the program ran headless for 256 frames."
echo "One picture per render mode is in $(pwd)/out/ (mode-00.png ... $(printf 'mode-%02d.png' $((mode_count - 1))))."
# The same modes side by side, all at one frame, for comparing them at a glance.
"$program" sheet --frame 17 --out out/sheet.png "$@" >/dev/null
echo "All $(in_words "$mode_count") modes at frame 17 side by side: $(pwd)/out/sheet.png"
