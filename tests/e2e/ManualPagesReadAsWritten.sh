#!/usr/bin/env bash
# The two manual pages as a reader sees them: groff renders them without a warning; at every
# width from 40 to 120 columns each quoted literal of delaunay-cli's help ('Points: N  Triangles:
# M', 'X1 Y1 X2 Y2 X3 Y3', ...) shows on one line exactly as written, neither stretched nor
# hyphenated; the pages name each other under SEE ALSO; and every command in their examples runs
# (on a file of three presses, with the build's programs) and prints what the example shows.
# Usage: ManualPagesReadAsWritten.sh PATH-TO-delaunay-cli PROJECT-VERSION PAGE.gz...
set -uo pipefail
cli=$(realpath "$1") version=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/Verdict.sh"

# render PAGE WIDTH: the page as man shows it on a terminal WIDTH columns wide, without styles.
render() { zcat "$1" | groff -man -Tutf8 -rLL="$2n" -P-cbou 2>&1; }

# The quoted literals of the help: a quote that opens a word, up to one that no letter follows.
mapfile -t literals < <("$cli" --help | grep -oP "(^|(?<=[\s(]))'[^'\s]([^']*[^'\s])?'(?![[:alnum:]])" | sort -u)
((${#literals[@]} >= 5)) || fail "the help has ${#literals[@]} quoted literals, expected its captions and formats"

# run_examples PAGE: each "$ command" of the page's EXAMPLES runs in a folder holding presses.txt
# and prints the lines that follow it in the example.
run_examples() {
  local page=$1 command="" expected="" line
  mkdir -p "$work/examples"
  printf '100 100\n300 100\n200 250\n' >"$work/examples/presses.txt"
  while IFS= read -r line; do
    if [[ "$line" =~ ^\ {8,}\$\ (.*)$ ]]; then
      check_example "$command" "$expected"
      command=${BASH_REMATCH[1]} expected=""
    elif [[ -n "$command" && "$line" =~ ^\ {8,}(.*)$ ]]; then
      expected+=${BASH_REMATCH[1]}$'\n'
    else
      check_example "$command" "$expected"
      command="" expected=""
    fi
  done < <(render "$page" 200 | sed -n '/^EXAMPLES$/,/^[A-Z]/p')
  check_example "$command" "$expected"
}

# check_example COMMAND EXPECTED: COMMAND succeeds, and prints EXPECTED where that is not empty.
check_example() {
  [[ -n "$1" ]] || return 0
  local out
  out=$(cd "$work/examples" && PATH="$(dirname "$cli"):$PATH" bash -c "$1" 2>&1)
  [[ $? -eq 0 ]] || fail "the example '$1' fails: $out"
  [[ -z "$2" || "$out"$'\n' == "$2" ]] || fail "the example '$1' prints '$out', the page shows '$2'"
}

for page in "$@"; do
  name=$(basename "$page" .1.gz)
  warnings=$(zcat "$page" | groff -man -ww -z 2>&1)
  [[ -z "$warnings" ]] || fail "$name: groff warns: $warnings"
  zcat "$page" | grep -q "^\.TH ${name^^} \"1\" \"[^\"]*\" \"Delaunay demonstration $version\"" ||
    fail "$name: the header does not name version $version"
  other=delaunay-demo
  [[ "$name" == delaunay-demo ]] && other=delaunay-cli
  render "$page" 80 | sed -n '/^SEE ALSO$/,/^[A-Z]/p' | grep -q "$other(1)" ||
    fail "$name: SEE ALSO does not name $other(1)"
  run_examples "$page"
  [[ "$name" == delaunay-cli ]] || continue
  render "$page" 80 | grep -q '^EXAMPLES$' || fail "$name: no EXAMPLES"
  for width in $(seq 40 5 120); do
    text=$(render "$page" "$width")
    for literal in "${literals[@]}"; do
      [[ "$text" == *"$literal"* ]] || fail "$name at $width columns: $literal is not shown as written"
    done
  done
done

finish "both manual pages render cleanly, show the help's ${#literals[@]} literals as written at every width, and their examples run"
