#!/usr/bin/env bash
# Runs two builds of delaunay-cli on every press file in a folder and reports any difference in
# what they print or draw, and any run a signal ended: the check that a change of the engine left
# its results alone.
#   scripts/compare-cli.sh OLD_CLI NEW_CLI PRESS_FOLDER
# Each file is run with --triangles and --png; files of up to 2,000 presses also with --replay.
set -euo pipefail
old=$1 new=$2 folder=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# An older build with a display connection would otherwise warn about this on standard error.
export XDG_RUNTIME_DIR=$work

run() { # CLI NAME ARGS...: standard output, standard error, the picture and the status of one run
  local cli=$1 name=$2 status=0
  shift 2
  "$cli" "$@" --png "$work/$name.png" >"$work/$name.out" 2>"$work/$name.err" || status=$?
  echo "$status" >"$work/$name.status"
}

differences=0
for file in "$folder"/*.txt; do
  modes=("--triangles")
  (($(wc -l <"$file") <= 2000)) && modes+=("--replay")
  for mode in "${modes[@]}"; do
    run "$old" old "$mode" "$file"
    run "$new" new "$mode" "$file"
    for part in out err png status; do
      if ! cmp -s "$work/old.$part" "$work/new.$part"; then
        echo "differs: $(basename "$file") $mode ($part)"
        differences=$((differences + 1))
      fi
    done
    # A run that a signal ended is a fault even where both builds share it.
    if (($(cat "$work/new.status") >= 128)); then
      echo "killed by a signal: $(basename "$file") $mode (status $(cat "$work/new.status"))"
      differences=$((differences + 1))
    fi
  done
done
echo "$differences differences"
((differences == 0))
