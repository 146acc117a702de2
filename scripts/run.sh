#!/usr/bin/env bash
# Starts the window program: first checks that there is a display to open it on, then installs
# what the program needs to build and run, builds only the program (optimised, in
# build-program/) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  echo "run.sh: no display to open the window on (DISPLAY is not set)" >&2
  exit 1
fi
scripts/install-deps.sh program
cmake --preset program >/dev/null
cmake --build --preset program --target delaunay-demo
exec build-program/bin/delaunay-demo
