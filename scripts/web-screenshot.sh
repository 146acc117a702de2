#!/usr/bin/env bash
# Makes the README's picture of the page in a browser: builds the page (scripts/web.sh), presses
# it in headless Chromium and saves docs/web-screenshot.png.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web.sh --with-tests >/dev/null
node scripts/lib/web-screenshot.mjs build/web docs/web-screenshot.png
