#!/usr/bin/env bash
# Makes the Debian package of the two programs, build-package/delaunay-demo_VERSION_ARCH.deb:
# installs what the build and CPack need, builds the package preset (the program preset's
# optimised build) into build-package/ and packs its install with CPack's DEB generator.
#   scripts/package.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh package
cmake --preset package >/dev/null
cmake --build --preset package
# Folders CPack makes for the package get the umask's permissions; a package's are 0755, as
# dpkg-buildpackage makes them.
umask 022
cpack --preset package
