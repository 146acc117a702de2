#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; needs no display.
#   1. the release build: all unit, window (offscreen) and end-to-end (Xvfb) tests, the manual
#      pages, the install and the Debian package (installed with apt-get when run as root), and
#      the page for a browser, built with emscripten and pressed in headless Chromium (label "web");
#   2. the sanitizer build (AddressSanitizer, UndefinedBehaviorSanitizer): engine and tool tests;
#   3. the engine on the software extended type: engine and tool tests, the tool's outputs
#      against the release build's;
#   4. the cross build for 64-bit ARM: engine and tool tests under qemu-user, the same comparison;
#   5. the fuzzers, FUZZ_SECONDS each (default 60).
# Every build is configured with DELAUNAY_WERROR=ON, so that a compiler warning in our code fails
# it, and every C++ file must be formatted as .clang-format says (scripts/check-format.sh). SOFT_EXTENDED_CHECKS sets how many operations the arithmetic tests check per kind.
# Ends with one line counting all of them: "tests: N passed, 0 failed".
set -euo pipefail
cd "$(dirname "$0")/.."
log=$(mktemp)
trap 'rm -f "$log"' EXIT

werror=-DDELAUNAY_WERROR=ON
scripts/build.sh "$werror"
scripts/check-format.sh
ctest --preset release --parallel "$(nproc)" | tee -a "$log"

cmake --preset asan "$werror" >/dev/null
cmake --build --preset asan
ctest --preset asan --parallel "$(nproc)" | tee -a "$log"

for preset in soft-extended aarch64; do
  cmake --preset "$preset" "$werror" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset" --parallel "$(nproc)" | tee -a "$log"
done

scripts/fuzz.sh "${FUZZ_SECONDS:-60}" "$werror"

# Every step above stops the script on a failure, so reaching here means all passed.
passed=$(sed -n 's/^100% tests passed, 0 tests failed out of \([0-9]*\)$/\1/p' "$log" |
         awk '{ n += $1 } END { print n + 2 }')
echo "tests: $passed passed, 0 failed (the fuzzers count as one each)"
