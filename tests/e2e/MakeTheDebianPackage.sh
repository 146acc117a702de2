#!/usr/bin/env bash
# Packs this build's install with CPack's DEB generator into OUT-DIR (emptied first), as
# scripts/package.sh does for its own build, and checks that it gives one file,
# delaunay-demo_VERSION_ARCH.deb, for the tests of the package that follow.
# Usage: MakeTheDebianPackage.sh PATH-TO-cpack BUILD-DIR OUT-DIR PROJECT-VERSION
set -uo pipefail
cpack=$1 build=$2 out=$3 version=$4
rm -rf "$out"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# Folders CPack makes for the package get the umask's permissions.
umask 022
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$log" 2>&1 ||
  { cat "$log" >&2; echo "FAIL: cpack" >&2; exit 1; }
expected=delaunay-demo_${version}_$(dpkg --print-architecture).deb
made=$(cd "$out" && ls -- *.deb 2>/dev/null)
[[ "$made" == "$expected" ]] || { echo "FAIL: cpack made '$made', expected $expected" >&2; exit 1; }
echo "PASS: $expected"
