#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
printf '100 100\n300 100\n200 250\n' | build/bin/delaunay-cli --replay --triangles
