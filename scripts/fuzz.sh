#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time on a copy of the
# committed seed corpus; fails on any crash or broken invariant.
# Usage: scripts/fuzz.sh [SECONDS-PER-TARGET [CMAKE-OPTION...]]   (default 60; the options are
# passed on to the configuring)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
cmake --preset fuzz "${@:2}" >/dev/null
cmake --build --preset fuzz
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for target in PressReaderFuzzer:press_reader EngineFuzzer:engine; do
  name=${target%%:*}
  corpus=${target##*:}
  mkdir -p "$work/$corpus"
  cp fuzz/corpus/"$corpus"/* "$work/$corpus"/
  echo "== $name for ${seconds}s"
  build-fuzz/bin/"$name" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$work/" "$work/$corpus" 2>"$work/$name.log" || {
    tail -n 40 "$work/$name.log"
    echo "FAIL: $name found a crash or a broken invariant" >&2
    exit 1
  }
  grep -E "^stat::number_of_executed_units" "$work/$name.log"
done
