#!/usr/bin/env bash
# delaunay-cli under a memory limit: a build that cannot fit says so in one line before it
# starts, memory running out while reading says so in the same line, neither leaves an output
# file; a replay that cannot build side by side builds in turn and gives the same answers.
# Usage: CliProgramRunsOutOfMemory.sh PATH-TO-delaunay-cli
set -uo pipefail
cli=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
source "$(dirname "$0")/Verdict.sh"

awk 'BEGIN { srand(4); for (i = 0; i < 1000000; i++) printf "%d %d\n", rand() * 1e8, rand() * 1e8 }' \
  >"$dir/million.txt"
yes '1 2' | head -n 4000000 >"$dir/repeats.txt"
awk 'BEGIN { srand(3); for (i = 0; i < 600; i++) printf "%d %d\n", rand() * 1e6, rand() * 1e6 }' \
  >"$dir/replay.txt"

# out_of_memory NAME KILOBYTES POINTS FILE: one line, status 2, nothing written.
out_of_memory() {
  local name=$1 limit=$2 points=$3 file=$4 status
  (ulimit -v "$limit"; exec "$cli" --svg "$dir/out.svg" "$file") >"$dir/out" 2>"$dir/err"
  status=$?
  [[ $status -eq 2 && ! -s "$dir/out" ]] || fail "$name: status $status"
  grep -qxE "delaunay-cli: out of memory: $points points need about [0-9]+ MB" "$dir/err" &&
    [[ $(wc -l <"$dir/err") -eq 1 ]] || fail "$name: said '$(head -c 300 "$dir/err")'"
  ! compgen -G "$dir/out.svg" >/dev/null && ! compgen -G "$dir/.delaunay-cli.*" >/dev/null ||
    fail "$name: left an output file"
}
out_of_memory "before the build" 200000 1000000 "$dir/million.txt"
out_of_memory "while reading" 100000 "[0-9]+" "$dir/repeats.txt"

"$cli" --replay "$dir/replay.txt" >"$dir/free" || fail "the replay failed without a limit"
(ulimit -v 170000; exec "$cli" --replay "$dir/replay.txt") >"$dir/limited" 2>"$dir/err" ||
  fail "the replay under a limit failed: $(head -c 300 "$dir/err")"
cmp -s "$dir/free" "$dir/limited" || fail "the replay under a limit answered otherwise"

finish "delaunay-cli says when memory runs out and writes nothing then"
