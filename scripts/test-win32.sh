#!/usr/bin/env bash
# Builds quoravel.exe for 32-bit and 64-bit Windows (scripts/build-win32.sh) and tests both
# under Wine: the unit tests, the window's among them; headless frames of every render mode,
# compared byte for byte with the Linux build's frames of the same runs; and, on a virtual X
# server, the program's window (title, client size, SPACE, ESC), the cancelled open-file dialog
# and the message box of a model that cannot be read.
# The Linux program it compares with is built in $QUORAVEL_LINUX_BUILD (default build/, where
# scripts/test.sh leaves it). Where the cross compilers or Wine cannot be installed it says so
# in one line and ends with success; where 32-bit Windows programs cannot run (no i386
# architecture), only the 32-bit run is skipped.
set -euo pipefail
cd "$(dirname "$0")/.."

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
install_missing() {
  local missing=()
  for p in "$@"; do installed "$p" || missing+=("$p"); done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  "${as_root[@]}" apt-get update -q >/dev/null &&
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q --no-install-recommends \
      "${missing[@]}" >/dev/null
}

if ! install_missing g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix googletest wine wine64 \
    xvfb xauth xdotool x11-utils; then
  echo "Windows tests skipped: the mingw-w64 cross compilers or Wine cannot be installed here."
  exit 0
fi
# 32-bit Windows programs run in Wine's 32-bit half, which comes from the i386 architecture.
targets=(x86_64)
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${as_root[@]}" dpkg --add-architecture i386 2>/dev/null || true
fi
if install_missing wine32:i386 2>/dev/null; then
  targets=(i686 x86_64)
else
  echo "The 32-bit Windows run is skipped: wine32 from the i386 architecture cannot be installed here."
fi

scripts/build-win32.sh "${targets[@]}"

linux_build=${QUORAVEL_LINUX_BUILD:-build}
[ -f "$linux_build/CMakeCache.txt" ] || cmake -S . -B "$linux_build" -DQUORAVEL_WERROR=ON >/dev/null
cmake --build "$linux_build" --target quoravel -j"$(nproc)" >/dev/null
linux_program=$(realpath "$linux_build/src/app/quoravel")
model=$(realpath samples/torus_knot.3ds)

# The runs whose dumps are compared: a name and the keys, one taken per iteration, and one
# iteration more after the last. Each dumps the colour buffer (and the editor panel) of every
# iteration: every render mode on the sample model, on it again under the other texture
# projections, texture, height field, lights and the trail, and on the logo and the tube after
# a drag in the editor, whose export (F8) is compared as well. SPACE steps through the modes
# as many times as the program's --help counts them.
mode_count=$(scripts/render-mode-count.sh "$linux_program")
spaces=$(printf 'SPACE %.0s' $(seq 2 "$mode_count"))
runs=(
  "modes|$spaces"
  "texture-settings|F5 F5 F5 F7 F6 TAB F1 $spaces"
  "objects|F2 $spaces F2 F2 F3 F4 down:520,250 move:600,400 up:600,400 F2 $spaces F8"
)

# Runs the command, for at most the seconds given, on a virtual X server of its own. The Linux
# window tests take displays from 99 up; these start far above, so that a run of both at once
# cannot share one. Wine's session ends before and after: a server started without a display,
# or with one that is gone, would serve the next program no window.
on_virtual_display() {
  local seconds=$1 code=0
  shift
  wineserver -k 2>/dev/null || true
  wineserver -w
  timeout "$seconds" xvfb-run -a -n 400 -s "-screen 0 1280x1024x24" "$@" || code=$?
  wineserver -k 2>/dev/null || true
  wineserver -w
  return $code
}

status=0
for target in "${targets[@]}"; do
  build=build-win32-$target
  program=$(pwd)/$build/src/app/quoravel.exe
  export WINEPREFIX=$(pwd)/$build/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  if [ "$target" = i686 ]; then export WINEARCH=win32; else export WINEARCH=win64; fi
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot -i >/dev/null 2>&1
    wineserver -w
  fi

  echo "== $target: unit tests (those of the window on a virtual X server)"
  # The whole output goes to a log; shown here are the summary, or the failures and the last
  # case started.
  log=$build/win32_tests.log
  if on_virtual_display 900 wine "$build/tests/win32/win32_tests.exe" >"$log" 2>&1; then
    grep -E '^\[  (PASSED|SKIPPED) ' "$log"
  else
    status=1
    grep -E '^\[  FAILED|^\[ RUN' "$log" | tail -8
    echo "  see $log"
  fi

  echo "== $target: headless frames against the Linux build"
  for run in "${runs[@]}"; do
    IFS='|' read -r name keys <<<"$run"
    read -ra key_list <<<"$keys"
    frames=$((${#key_list[@]} + 1))
    dumps=$(seq -s, 0 $((frames - 1)))
    out=$build/frame-runs/$name
    rm -rf "$out"
    mkdir -p "$out/linux" "$out/windows"
    args=(--headless --seed 4242 --frames "$frames" --keys "$keys" --dump "$dumps" --dump-panel --out .)
    # Each in its dump folder, where F8 puts the exports.
    (cd "$out/linux" && "$linux_program" "${args[@]}" "$model") || echo "  $name: the Linux run failed"
    (cd "$out/windows" && wine "$program" "${args[@]}" "$model") || echo "  $name: the Windows run failed"
    differing=0
    for file in "$out"/linux/*; do
      cmp -s "$file" "$out/windows/$(basename "$file")" || { differing=$((differing + 1)); echo "  differs: $file"; }
    done
    count=$(ls "$out"/linux | wc -l)
    expected=$((frames * 2))
    case $keys in *F8) expected=$((expected + 2)) ;; esac
    if [ "$count" -ne "$expected" ] || [ "$differing" -ne 0 ]; then
      echo "  $name: $differing of $count files differ (expected $expected)"
      status=1
    else
      echo "  $name: all $count files identical"
    fi
  done

  echo "== $target: the window and the dialog on a virtual X server"
  on_virtual_display 300 bash tests/win32/window_checks.sh "$program" "$model" "$build/window-checks" ||
    status=1
done
exit $status
