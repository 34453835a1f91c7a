# The start of a test script for a build that needs packages this machine may not be able to
# install (sourced, not run). build_or_skip SKIP_TEXT BUILD_SCRIPT PREREQUISITE...: runs the
# prerequisite command, then the build script with its output in a log. Where either cannot
# install what it needs (the command fails, the script exits with 77, a code no compiler or make
# gives) it prints SKIP_TEXT and
# ends the calling script with success; on another failure of the build it shows the log's last
# lines and ends it with the build's status.
build_or_skip() {
  local text=$1 script=$2 status=0 log
  shift 2
  log=$(mktemp)
  if "$@" >/dev/null 2>&1; then
    "$script" >"$log" 2>&1 || status=$?
  else
    status=77
  fi
  [ "$status" -eq 0 ] || [ "$status" -eq 77 ] || tail -30 "$log"
  rm -f "$log"
  if [ "$status" -eq 77 ]; then
    echo "$text"
    exit 0
  fi
  [ "$status" -eq 0 ] || exit "$status"
}
