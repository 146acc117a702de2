#!/usr/bin/env bash
# Under a real window manager (openbox on Xvfb) with every core busy: 2,000 presses sent at once
# put thousands of points in the window, then a burst of 2,000 more, a few milliseconds apart,
# arrives while the window is still building for earlier ones. Every press counts: the caption
# ends as delaunay-cli --replay's after the same presses.
# Usage: EveryPressCountsUnderAWindowManager.sh PATH-TO-delaunay-demo PATH-TO-delaunay-cli
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/xsession.sh"
demo=$1 cli=$2
preloaded=2000 burst=2000 gap=0.002

start_display
start_window_manager
start_demo "$demo"
wait_for_geometry frame_geometry "696x480+217+172"
read -r width height < <(client_geometry | sed 's/^\([0-9]*\)x\([0-9]*\)+.*/\1 \2/')

presses=$(mktemp) first=$(mktemp) rest=$(mktemp)
trap 'rm -f "$presses" "$first" "$rest"; stop_session' EXIT
# Buttons 1, 2 and 3 in turn: each button has its own double clicks.
distinct_positions $((preloaded + burst)) 23 "$width" "$height" |
  awk '{ print $1, $2, 1 + NR % 3 }' >"$presses"
head -n "$preloaded" "$presses" >"$first"
tail -n +$((preloaded + 1)) "$presses" >"$rest"

load_all_cores 150
press_burst "$first"
press_burst "$rest" "$gap"
points_when_sent=$(caption | sed -n 's/^Points: \([0-9]*\) .*/\1/p')
((${points_when_sent:-0} < preloaded + burst)) ||
  fail "the window had handled every press when the burst was sent; its builds were not slow enough"

# The replay runs while the window catches up, on the same busy cores.
expected=$(cut -d' ' -f1,2 "$presses" | "$cli" --replay | tail -n1)
# The caption settles: it reaches the replay's, or stays as it is for 10 s.
last="" unchanged=0
while [[ "$(caption)" != "$expected" ]] && ((unchanged < 100)); do
  [[ "$(caption)" == "$last" ]] && unchanged=$((unchanged + 1)) || unchanged=0
  last=$(caption)
  sleep 0.1
done
stop_loading_cores
[[ "$(caption)" == "$expected" ]] ||
  fail "caption is '$(caption)' after $((preloaded + burst)) distinct presses, the replay's is '$expected'"
echo "PASS: $((preloaded + burst)) presses under a window manager on busy cores, none lost" \
     "($points_when_sent handled when the last was sent)"
