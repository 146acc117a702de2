#!/usr/bin/env bash
# End to end under a real window manager (openbox on Xvfb): the frame it draws, client area
# included, has the designed size and place; real clicks at client positions land where the
# picture shows them; after the user resizes the window the next press paints all of it.
# Usage: FramedWindowUnderAWindowManager.sh PATH-TO-delaunay-demo
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/xsession.sh"

start_display
start_window_manager
start_demo "$1"
wait_for_geometry frame_geometry "696x480+217+172"
read -r left right top bottom < <(frame_extents)
((left + right + top + bottom > 0)) || fail "the window manager drew no frame"
client_width=$((696 - left - right))
client_height=$((480 - top - bottom))
wait_for_geometry client_geometry "${client_width}x${client_height}+$((217 + left))+$((172 + top))"
[[ "$(caption)" == "Click on the form!" ]] || fail "caption at start is '$(caption)'"

press_first_triangle

shot=$(mktemp --suffix=.png)
trap 'rm -f "$shot"; stop_session' EXIT
screenshot "$shot"
check_pixel "$shot" 200 150 "0,128,128" # inside the triangle: teal
check_pixel "$shot" 100 100 "0,0,0"     # a pressed corner: black outline
check_pixel "$shot" 50 50 "192,192,192" # outside: silver
check_pixel "$shot" $((client_width - 1)) $((client_height - 1)) "192,192,192"

# The user enlarges the window; the frame follows the client area, and the next press, in the new
# part of the client area, paints the whole of the larger window.
xdotool windowsize "$WINDOW" 800 600
wait_for_geometry client_geometry "800x600+$((217 + left))+$((172 + top))"
wait_for_geometry frame_geometry "$((800 + left + right))x$((600 + top + bottom))+217+172"
click_at 750 550 1
wait_for_caption "Points: 4  Triangles: 2"
screenshot "$shot"
check_pixel "$shot" 200 150 "0,128,128"
check_pixel "$shot" 750 550 "0,0,0"
check_pixel "$shot" 799 599 "192,192,192"
echo "PASS: frame, clicks, caption and picture under a window manager"
