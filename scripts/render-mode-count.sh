#!/usr/bin/env bash
# Prints how many render modes the given quoravel program has, as its --help names them
# ("next render mode (N modes, ..."): the scripts that step through every mode follow the
# program's mode table instead of a number of their own.
set -euo pipefail
count=$("$1" --help | sed -n 's/.*next render mode (\([0-9][0-9]*\) modes.*/\1/p')
if [ -z "$count" ]; then
  echo "$0: $1 --help names no number of render modes" >&2
  exit 1
fi
echo "$count"
