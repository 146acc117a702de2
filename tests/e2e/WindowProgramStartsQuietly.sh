#!/usr/bin/env bash
# delaunay-demo under Xvfb prints nothing on a good start and a press, whether XDG_RUNTIME_DIR
# is unset (as for root or a program started outside a login session), names a private
# directory or is empty; a runtime directory others may enter is still reported, as Qt does.
# Usage: WindowProgramStartsQuietly.sh PATH-TO-delaunay-demo
set -uo pipefail
demo=$1
source "$(dirname "$0")/../../scripts/lib/xsession.sh"
runtime=$(mktemp -d)
cleanup() { rm -rf "$runtime"; stop_session; }
failures=0
failed() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

mkdir -m 700 "$runtime/private"
mkdir -m 755 "$runtime/open"

# output_of ENVIRONMENT...: what the program wrote from its start through one answered press.
output_of() {
  start_demo env "$@" "$demo"
  click_at 100 100 1
  wait_for_caption "Points: 1  Triangles: 0"
  kill "$DEMO_PID" && wait "$DEMO_PID" 2>/dev/null
  DEMO_PID=""
  cat "$DEMO_LOG"
}

start_display
trap cleanup EXIT # start_display sets a trap of its own
for setting in "-u XDG_RUNTIME_DIR" "XDG_RUNTIME_DIR=$runtime/private" "XDG_RUNTIME_DIR="; do
  # shellcheck disable=SC2086 # the setting is an env(1) argument list
  out=$(output_of $setting)
  [[ -z "$out" ]] || failed "with env $setting the program wrote: $out"
done
out=$(output_of "XDG_RUNTIME_DIR=$runtime/open")
[[ "$out" == *"wrong permissions on runtime directory $runtime/open"* ]] ||
  failed "a runtime directory open to others is not reported; the program wrote: '$out'"

if [[ $failures -eq 0 ]]; then
  echo "PASS: a start and a press print nothing, and an unsafe runtime directory is still reported"
fi
exit $((failures > 0))
