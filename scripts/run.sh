#!/usr/bin/env bash
# Installs what is missing, builds the program (Release) in build-run/ and runs it on the
# bundled sample model. Without a display (no DISPLAY and no WAYLAND_DISPLAY) it runs the same
# main loop headless, steps through all fourteen render modes with SPACE, and saves one window
# picture per mode into out/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

cmake -S . -B build-run -DCMAKE_BUILD_TYPE=Release -DQUORAVEL_TESTS=OFF -DQUORAVEL_BENCH=OFF
cmake --build build-run --target quoravel -j"$(nproc)"

program=build-run/src/app/quoravel
model=samples/torus_knot.3ds

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$program" "$model"
fi

# 256 frames: each mode is shown for 18 frames, then SPACE selects the next one. The picture
# of each mode is its last frame, taken just before the SPACE that leaves it.
frames_per_mode=18
keys=()
pictures=()
for mode in $(seq 0 13); do
  for _ in $(seq 2 "$frames_per_mode"); do keys+=(wait); done
  keys+=(SPACE)
  pictures+=($(( (mode + 1) * frames_per_mode - 1 )))
done
mkdir -p out
"$program" --headless --frames 256 --keys "${keys[*]}" \
  --dump-window "$(IFS=,; echo "${pictures[*]}")" --out out "$model"
echo "No display found, so the program ran headless for 256 frames."
echo "One picture per render mode is in $(pwd)/out/ (window-0017.png ... window-0251.png)."
