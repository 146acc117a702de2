#!/usr/bin/env bash
# delaunay-demo with no display to open its window on: one line saying so, exit status 1,
# nothing on standard output; with DISPLAY unset, and with DISPLAY naming a server that is not
# there.
# Usage: WindowProgramNeedsADisplay.sh PATH-TO-delaunay-demo
set -uo pipefail
demo=$1
err=$(mktemp)
trap 'rm -f "$err"' EXIT
source "$(dirname "$0")/Verdict.sh"

# A display number with no X server behind it.
absent=4000
while [[ -e /tmp/.X11-unix/X$absent || -e /tmp/.X$absent-lock ]]; do absent=$((absent + 1)); done

# expect_refused WHY ENVIRONMENT...: the program, run with ENVIRONMENT, gives the one line.
expect_refused() {
  local why=$1 out status
  shift
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "$demo" 2>"$err" </dev/null)
  status=$?
  [[ $status -eq 1 ]] || fail "$why: status $status, expected 1"
  [[ -z "$out" ]] || fail "$why: printed '$out' on standard output"
  [[ "$(cat "$err")" == "delaunay-demo: needs a display to open its window ($why)" ]] ||
    fail "$why: standard error is '$(head -c 500 "$err")'"
}
expect_refused "DISPLAY is not set"
expect_refused "cannot connect to display ':$absent'" DISPLAY=":$absent"

finish "delaunay-demo says in one line that it needs a display"
