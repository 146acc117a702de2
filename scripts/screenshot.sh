#!/usr/bin/env bash
# Makes the README's screenshot: delaunay-demo under Xvfb and a window manager (openbox) after a
# few dozen real clicks at seeded random positions, saved with its frame and caption bar as
# docs/screenshot.png. Build first (scripts/build.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/xsession.sh

start_display
start_window_manager
start_demo build/bin/delaunay-demo
wait_for_geometry frame_geometry "696x480+217+172"
RANDOM=2026
clicks=40
for _ in $(seq "$clicks"); do
  click_at $((20 + RANDOM % 650)) $((20 + RANDOM % 430)) 1
done
sleep 0.5
screenshot_with_frame docs/screenshot.png
echo "docs/screenshot.png: $(caption)"
