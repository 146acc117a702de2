#!/usr/bin/env bash
# Installs what is missing, then configures and builds the release preset into build/; any
# arguments are passed on to the configuring (for instance -DDELAUNAY_WERROR=ON).
#   scripts/build.sh [CMAKE-OPTION...]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release "$@" >/dev/null
cmake --build --preset release
