#!/usr/bin/env bash
# End to end, as a person uses the program: delaunay-demo in a real X window under Xvfb with no
# window manager, three real clicks sent by xdotool, the caption read back, and a screenshot's
# pixels checked.
# Usage: ClicksInARealWindow.sh PATH-TO-delaunay-demo
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/xsession.sh"

start_display
start_demo "$1"
# Without a window manager there is no frame: the client area is the whole window.
wait_for_geometry frame_geometry "696x480+217+172"
wait_for_geometry client_geometry "696x480+217+172"
[[ "$(caption)" == "Click on the form!" ]] || fail "caption at start is '$(caption)'"

press_first_triangle

shot=$(mktemp --suffix=.png)
screenshot "$shot"
check_pixel "$shot" 200 150 "0,128,128"   # inside the triangle: teal
check_pixel "$shot" 100 100 "0,0,0"       # a corner: black outline
check_pixel "$shot" 50 50 "192,192,192"   # outside: silver
check_pixel "$shot" 600 400 "192,192,192"
check_pixel "$shot" 695 479 "192,192,192" # the client area's last pixel
rm -f "$shot"

# A click on an existing point keeps the counts.
click_at 300 100 1
sleep 0.2
[[ "$(caption)" == "Points: 3  Triangles: 1" ]] || fail "caption after a repeat is '$(caption)'"
echo "PASS: clicks, caption and picture in a real window"
