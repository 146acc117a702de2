#!/usr/bin/env bash
# Makes the README's screenshot: delaunay-demo under Xvfb after a few dozen real clicks at
# seeded random positions, saved as docs/screenshot.png. Build first (scripts/build.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/xsession.sh

start_display
start_demo build/bin/delaunay-demo
RANDOM=2026
clicks=40
for _ in $(seq "$clicks"); do
  click_at $((20 + RANDOM % 650)) $((20 + RANDOM % 430)) 1
done
sleep 0.5
screenshot docs/screenshot.png
echo "docs/screenshot.png: $(caption)"
