#!/usr/bin/env bash
# End to end, as a person uses the program: delaunay-demo in a real X window under Xvfb, three
# real clicks sent by xdotool, the caption read back, and a screenshot's pixels checked.
# Usage: ClicksInARealWindow.sh PATH-TO-delaunay-demo
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/xsession.sh"

fail() { echo "FAIL: $*" >&2; exit 1; }

start_display
start_demo "$1"
[[ "$(caption)" == "Click on the form!" ]] || fail "caption at start is '$(caption)'"

click_at 100 100 1
wait_for_caption "Points: 1  Triangles: 0"
click_at 300 100 3
wait_for_caption "Points: 2  Triangles: 0"
click_at 200 250 2
wait_for_caption "Points: 3  Triangles: 1"

shot=$(mktemp --suffix=.png)
screenshot "$shot"
check_pixel() {
  local got
  got=$(pixel_of "$shot" "$1" "$2")
  [[ "$got" == "$3" ]] || fail "pixel ($1, $2) is $got, expected $3"
}
check_pixel 200 150 "0,128,128"   # inside the triangle: teal
check_pixel 100 100 "0,0,0"       # a corner: black outline
check_pixel 50 50 "192,192,192"   # outside: silver
check_pixel 600 400 "192,192,192"
rm -f "$shot"

# A click on an existing point keeps the counts.
click_at 300 100 1
sleep 0.2
[[ "$(caption)" == "Points: 3  Triangles: 1" ]] || fail "caption after a repeat is '$(caption)'"
echo "PASS: clicks, caption and picture in a real window"
