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

source scripts/install_missing.sh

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
source scripts/frame_runs.sh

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
# Runs a GoogleTest program with its whole output in the log given; shown here are the summary,
# or the failures and the last case started.
run_test_program() {
  local log=$1
  shift
  if "$@" >"$log" 2>&1; then
    grep -E '^\[  (PASSED|SKIPPED) ' "$log"
  else
    status=1
    grep -E '^\[  FAILED|^\[ RUN' "$log" | tail -8
    echo "  see $log"
  fi
}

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
  run_test_program "$build/win32_tests.log" on_virtual_display 900 wine "$build/tests/win32/win32_tests.exe"

  echo "== $target: the export pair interrupted among its moves"
  run_test_program "$build/export_interrupted_win32_tests.log" \
    wine "$build/tests/win32/export_interrupted_win32_tests.exe"

  echo "== $target: headless frames against the Linux build"
  compare_frame_runs "$build/frame-runs" linux windows "$linux_program" "wine $program" || status=1

  echo "== $target: the window and the dialog on a virtual X server"
  on_virtual_display 300 bash tests/win32/window_checks.sh "$program" "$model" "$build/window-checks" ||
    status=1
done
exit $status
