#!/usr/bin/env bash
# Benchmark-style check of the window under a burst: 2,000 distinct clicks sent by xdotool under
# Xvfb as fast as it takes them. Reports how long the presses took, fails if any press was lost
# (the caption's point count must equal the distinct presses) or if the window no longer answers.
# Usage: scripts/burst.sh [CLICKS]   (build first: scripts/build.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/xsession.sh
clicks=${1:-2000}

start_display
start_demo build/bin/delaunay-demo

positions=$(mktemp)
trap 'rm -f "$positions"; stop_session' EXIT
distinct_positions "$clicks" 2026 690 475 >"$positions"

start=$(date +%s.%N)
press_burst "$positions"
sent=$(date +%s.%N)
for _ in $(seq 1200); do
  [[ "$(caption)" == "Points: $clicks  "* ]] && break
  sleep 0.1
done
done_at=$(date +%s.%N)
[[ "$(caption)" == "Points: $clicks  "* ]] || { echo "FAIL: caption is '$(caption)' after $clicks clicks" >&2; exit 1; }

# Still responsive: one more click at a new pixel is answered at once.
click_at 2 2 1
for _ in $(seq 50); do
  [[ "$(caption)" == "Points: $((clicks + 1))  "* ]] && break
  sleep 0.1
done
[[ "$(caption)" == "Points: $((clicks + 1))  "* ]] || { echo "FAIL: no answer after the burst" >&2; exit 1; }

awk -v a="$start" -v b="$sent" -v c="$done_at" -v n="$clicks" 'BEGIN {
  printf "%d clicks sent in %.1f s; all handled after %.1f s (%.1f ms a press); window still answers\n",
         n, b - a, c - a, 1000 * (c - a) / n }'
echo "final caption: $(caption)"
