#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; needs no display.
#   1. the release build: all unit, window (offscreen) and end-to-end (Xvfb) tests;
#   2. the sanitizer build (AddressSanitizer, UndefinedBehaviorSanitizer): engine and tool tests;
#   3. the fuzzers, FUZZ_SECONDS each (default 60).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
ctest --preset release --parallel "$(nproc)"

cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan --parallel "$(nproc)"

scripts/fuzz.sh "${FUZZ_SECONDS:-60}"
