#!/usr/bin/env bash
# delaunay-cli of this build against the same tool of a reference build (the x87 one), byte for
# byte: standard output, standard error and exit status of each text mode on the press files of
# PRESS-FOLDER (points on common circles where only 64-bit significands choose the x87 build's
# triangles) and on press files made here: random clicks, grids and circles full of cocircular
# points, a nearly collinear chain, slivers, a crowded cluster, coordinates far beyond a window,
# and the tie that plain doubles decide otherwise.
# Usage: CliMatchesReference.sh REFERENCE-CLI PRESS-FOLDER [EMULATOR...] PATH-TO-delaunay-cli
set -uo pipefail
reference=$1 folder=$2
shift 2
cli=("$@")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
if [[ ! -x "$reference" ]]; then
  echo "FAIL: no reference tool at $reference (build the release preset first)" >&2
  exit 1
fi

# presses KIND COUNT SEED: press lines from a seeded generator (the minimal standard one, which
# every awk computes alike).
presses() {
  awk -v kind="$1" -v n="$2" -v seed="$3" '
    function rnd(m) { seed = (seed * 16807) % 2147483647; return seed % m }
    function circle(cx, cy, r,   x, y) {
      for (x = -r; x <= r; x++) for (y = -r; y <= r; y++)
        if (x * x + y * y == r * r) print cx + x, cy + y
    }
    BEGIN {
      if (kind == "window") for (i = 0; i < n; i++) print rnd(696), rnd(480)
      if (kind == "square") for (i = 0; i < n; i++) print rnd(4096), rnd(4096)
      if (kind == "grid") for (i = 0; i < n; i++) print 20 + (i % 30) * 20, 20 + int(i / 30) * 20
      if (kind == "circles") {
        circle(350, 240, 5); circle(350, 240, 65); circle(350, 240, 325); circle(100, 100, 25)
        for (i = 0; i < n; i++) print 200 + rnd(300), 100 + rnd(300)
      }
      if (kind == "chain") for (x = 0; x <= 600; x += 3) print 20 + x, 400 - int(x * (600 - x) / n)
      if (kind == "sliver") for (i = 0; i < n; i++) print 2 * i, i + rnd(2)
      if (kind == "cluster") for (i = 0; i < n; i++) print 300 + rnd(6), 200 + rnd(6)
      if (kind == "wide") for (i = 0; i < n; i++) print rnd(2147483647) - 1073741823, rnd(2147483647) - 1073741823
      if (kind == "tie") print "19 20\n17 26\n21 20\n23 26"
    }'
}
presses window 3000 1 >"$dir/window.txt"
presses window 300 2 >"$dir/window-few.txt"
presses square 2000 3 >"$dir/square.txt"
presses grid 600 0 >"$dir/grid.txt"
presses circles 200 4 >"$dir/circles.txt"
presses chain 9000 0 >"$dir/chain.txt"
presses sliver 400 5 >"$dir/sliver.txt"
presses cluster 500 6 >"$dir/cluster.txt"
presses wide 1000 7 >"$dir/wide.txt"
presses tie 0 0 >"$dir/tie.txt"
cp "$folder"/*.txt "$dir"/

failures=0 runs=0
for file in "$dir"/*.txt; do
  modes=("" "--triangles")
  (($(wc -l <"$file") <= 700)) && modes+=("--replay")
  for mode in "${modes[@]}"; do
    "$reference" $mode "$file" >"$dir/want.out" 2>"$dir/want.err"
    want=$?
    "${cli[@]}" $mode "$file" >"$dir/got.out" 2>"$dir/got.err"
    got=$?
    runs=$((runs + 1))
    for part in out err; do
      if ! cmp -s "$dir/want.$part" "$dir/got.$part"; then
        echo "FAIL: $(basename "$file") ${mode:-(caption)}: the std$part output differs" >&2
        diff "$dir/want.$part" "$dir/got.$part" | head -5 >&2
        failures=$((failures + 1))
      fi
    done
    if ((want != got)); then
      echo "FAIL: $(basename "$file") ${mode:-(caption)}: exit status $got, the reference's $want" >&2
      failures=$((failures + 1))
    fi
  done
done

if ((failures == 0)); then
  echo "PASS: $runs runs on $(ls "$dir"/*.txt | wc -l) press files agree byte for byte"
fi
exit $((failures > 0))
