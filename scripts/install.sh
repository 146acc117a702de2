#!/usr/bin/env bash
# Installs the two programs, optimised and stripped, with their manual pages, the desktop entry,
# its icon, the software-centre metadata and the README: installs what the build needs, builds
# the program preset into build-program/ and installs it (scripts/package.sh makes a Debian
# package of the same instead).
#   scripts/install.sh [PREFIX]    PREFIX defaults to /usr/local
set -euo pipefail
cd "$(dirname "$0")/.."
prefix=${1:-/usr/local}
scripts/install-deps.sh program
cmake --preset program >/dev/null
cmake --build --preset program
cmake --install build-program --strip --prefix "$prefix"
