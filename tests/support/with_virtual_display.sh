#!/bin/sh
# Runs a test program on a virtual X server of its own: xvfb-run -a starts one on a free display
# for this run and stops it after. Where xvfb-run, or a program named with --needs, is missing,
# the test is not run and exit code 77 reports it skipped. Listing the tests needs no display,
# so that finding them at build time works everywhere.
#
#   with_virtual_display.sh [--needs PROGRAM]... TEST_PROGRAM [ARGUMENT]...
set -eu
needed="xvfb-run"
while [ "$1" = "--needs" ]; do
  needed="$needed $2"
  shift 2
done
for argument in "$@"; do
  [ "$argument" = "--gtest_list_tests" ] && exec "$@"
done
for program in $needed; do
  if ! command -v "$program" >/dev/null; then
    echo "$program is missing: skipped"
    exit 77
  fi
done
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
