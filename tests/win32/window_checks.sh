#!/usr/bin/env bash
# The Windows program's window under Wine on a virtual X server, driven with xdotool: the window
# appears titled "Quoravel SSE2" with a 900 x 630 client area, SPACE changes the mode name that
# the strip shows (seen in the --fps lines, which name the mode on show), ESC ends the program
# with exit code 0; without a model the open-file dialog appears, and cancelling it ends the
# program with exit code 0; a model that cannot be read shows the box "Error", after whose OK
# the program ends with exit code 1. Every wait is bounded, for the window system, and
# measures nothing.
#   window_checks.sh PROGRAM.exe MODEL SCRATCH_FOLDER   (WINEPREFIX set; DISPLAY a virtual server)
set -uo pipefail
program=$(realpath "$1")
model=$(realpath "$2")
scratch=$3
rm -rf "$scratch"
mkdir -p "$scratch"
failures=0

fail() {
  echo "  FAILED: $*"
  failures=$((failures + 1))
}

# Waits up to 30 s for a window whose whole title is the pattern; prints its id.
find_window() {
  local id
  for _ in $(seq 1 300); do
    id=$(xdotool search --name "$1" 2>/dev/null | head -1)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# Waits up to 30 s for the process to end; then its exit code is in ended_with.
await_end() {
  for _ in $(seq 1 300); do
    kill -0 "$1" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$1" 2>/dev/null; then
    kill "$1"
    ended_with=timeout
  else
    wait "$1"
    ended_with=$?
  fi
}

# Waits up to 30 s for a line of the file that the extended regular expression matches.
await_line() {
  for _ in $(seq 1 300); do
    grep -Eq "$2" "$1" && return 0
    sleep 0.1
  done
  return 1
}

# The mode names of the --fps lines ("Flat Shading: 240.3 fps, ..."), in order.
mode_names() {
  grep ' fps, ' "$1" | sed 's/: [0-9.]* fps, .*//'
}

# Waits up to 30 s for a line naming a mode other than the one given; that name is in next.
await_other_mode() {
  for _ in $(seq 1 300); do
    next=$(mode_names "$1" | grep -vxF "$2" | head -1)
    [ -n "$next" ] && return 0
    sleep 0.1
  done
  return 1
}

echo "-- the window, SPACE and ESC"
wine "$program" --fps "$model" >"$scratch/window.out" 2>"$scratch/window.err" &
pid=$!
if window=$(find_window '^Quoravel SSE2$'); then
  echo "  window titled \"Quoravel SSE2\" appeared"
  size=$(xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')
  [ "$size" = 900x630 ] && echo "  client area 900 x 630" || fail "the client area is $size, not 900x630"
  # The first report names the mode shown at start; after SPACE a report names another one.
  if await_line "$scratch/window.out" ' fps, '; then
    first=$(mode_names "$scratch/window.out" | head -1)
    xdotool key --window "$window" space
    if await_other_mode "$scratch/window.out" "$first"; then
      echo "  SPACE changed the mode name from \"$first\" to \"$next\""
    else
      fail "after SPACE the mode name stayed \"$first\""
    fi
  else
    fail "no frame rate line on standard output"
  fi
  xdotool key --window "$window" Escape
  await_end "$pid"
  [ "$ended_with" = 0 ] && echo "  ESC ended the program with exit code 0" ||
    fail "after ESC the program ended with $ended_with"
else
  fail "no window titled \"Quoravel SSE2\" appeared"
  kill "$pid" 2>/dev/null
  cat "$scratch/window.err"
fi

# Starts the program in the scratch folder with the arguments after the fourth, waits for its
# window titled $1, presses the key $2 in it and expects the exit code $3; $4 names the logs.
expect_key_ends_window() {
  local title=$1 key=$2 code=$3 logs=$4 pid window
  shift 4
  (cd "$scratch" && exec wine "$program" "$@") >"$scratch/$logs.out" 2>"$scratch/$logs.err" &
  pid=$!
  if window=$(find_window "^$title\$"); then
    echo "  the window titled \"$title\" appeared"
    xdotool key --window "$window" "$key"
    await_end "$pid"
    [ "$ended_with" = "$code" ] && echo "  $key in it ended the program with exit code $code" ||
      fail "after $key in \"$title\" the program ended with $ended_with, not $code"
  else
    fail "no window titled \"$title\" appeared"
    kill "$pid" 2>/dev/null
  fi
}

echo "-- the open-file dialog, cancelled"
expect_key_ends_window Open Escape 0 dialog
echo "-- the message box of a model that cannot be read"
expect_key_ends_window Error Return 1 box missing.3ds

[ "$failures" -eq 0 ]
