#!/usr/bin/env bash
# delaunay-cli on a terminal, through script(1): presses typed one by one are answered at once,
# long work shows a progress line on standard error that is erased when done, and off a
# terminal nothing extra is written.
# Usage: CliProgramOnATerminal.sh PATH-TO-delaunay-cli
set -uo pipefail
cli=$1
dir=$(mktemp -d)
typist=""
trap '[[ -n "$typist" ]] && kill "$typist" 2>/dev/null; rm -rf "$dir"' EXIT
source "$(dirname "$0")/Verdict.sh"

# on_terminal LOG COMMAND: runs the shell command with a terminal as its standard streams,
# everything the terminal shows written to LOG.
on_terminal() { script -qfec "$2" /dev/null >"$1" 2>&1; }

# wait_for FILE TEXT: true once FILE holds TEXT, false after ten seconds.
wait_for() {
  for _ in $(seq 200); do
    grep -qF "$2" "$1" && return 0
    sleep 0.05
  done
  return 1
}

# Typed presses: each caption appears before the next line is typed.
mkfifo "$dir/keys"
on_terminal "$dir/typed" "'$cli' --replay" <"$dir/keys" &
typist=$!
exec 7>"$dir/keys"
printf '100 100\n' >&7
wait_for "$dir/typed" "Points: 1  Triangles: 0" || fail "no answer to the first typed press"
printf '300 100\n' >&7
wait_for "$dir/typed" "Points: 2  Triangles: 0" || fail "no answer to the second typed press"
printf '200 250\n\004' >&7
wait_for "$dir/typed" "Points: 3  Triangles: 1" || fail "no answer to the third typed press"
exec 7>&-
wait "$typist"
typist=""

# erased_at_end LOG: the last thing LOG shows is a line of spaces between carriage returns, as
# long as the last progress line before it.
erased_at_end() {
  local last
  last=$(tr '\r' '\n' <"$1" | grep -v '^ *$' | tail -n 1)
  [[ "$(tail -c $((${#last} + 2)) "$1")" == $'\r'"$(printf '%*s' ${#last} '')"$'\r' ]]
}

# check_progress NAME EXPECTED-TEXT ARGS...: on a terminal's standard error the work shows its
# progress line and erases it; the same work off a terminal writes the same output and no
# error text at all.
check_progress() {
  local name=$1 text=$2
  shift 2
  on_terminal "$dir/$name.tty" "'$cli' $* >'$dir/$name.out'"
  grep -qF "$text" "$dir/$name.tty" || fail "$name: no progress line with '$text'"
  erased_at_end "$dir/$name.tty" || fail "$name: the progress line is not erased at the end"
  "$cli" "$@" >"$dir/$name.plain" 2>"$dir/$name.err"
  cmp -s "$dir/$name.out" "$dir/$name.plain" || fail "$name: output differs on a terminal"
  [[ ! -s "$dir/$name.err" ]] || fail "$name: off a terminal, wrote '$(head -c 200 "$dir/$name.err")'"
}

# Long enough to pass the second after which progress is shown, on a much faster machine too
# (the replay's builds share the cores).
awk 'BEGIN { srand(7); for (i = 0; i < 6000; i++) printf "%d %d\n", rand() * 696, rand() * 480 }' \
  >"$dir/replay.txt"
# Distinct x for every point, so that none is a repeat.
awk 'BEGIN { srand(8); for (i = 0; i < 2000000; i++) printf "%d %d\n", i * 50 + rand() * 50, rand() * 1e8 }' \
  >"$dir/build.txt"
check_progress replay " of 6000 presses, " --replay "$dir/replay.txt"
grep -qE 'replay: [0-9]+ of 6000 presses, [0-9]+ presses/s, about [0-9]+ (s|min) left' \
  "$dir/replay.tty" || fail "replay: the progress line does not give rate and time left"
check_progress build "building the triangulation of 2000000 points: " "$dir/build.txt"

# An interrupt clears the progress line before the run ends by it.
on_terminal "$dir/interrupted.tty" "echo \$\$ >'$dir/pid'; exec '$cli' --replay '$dir/replay.txt' >/dev/null" &
terminal=$!
wait_for "$dir/interrupted.tty" " of 6000 presses, " || fail "interrupted: no progress line"
kill -INT "$(cat "$dir/pid")"
wait "$terminal"
erased_at_end "$dir/interrupted.tty" || fail "interrupted: the progress line stayed on the terminal"

finish "delaunay-cli answers typed presses and shows progress only on a terminal"
