# shellcheck shell=bash
# The verdict of an end-to-end check, sourced by each: fail records a failure and goes on, so
# that one run reports every one; finish prints the pass line when none failed and exits.
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
finish() {
  [[ $failures -eq 0 ]] && echo "PASS: $*"
  exit $((failures > 0))
}
