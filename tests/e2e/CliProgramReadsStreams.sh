#!/usr/bin/env bash
# delaunay-cli reads standard input as it reads a named file, and streams as they come: a
# directory or a closed descriptor on standard input is refused with its reason; an endless
# line is refused at once with its number; --replay answers each press from a pipe or a FIFO
# that stays open as soon as its line has arrived, and a bad line ends the run after the
# answers so far; file names in messages are escaped.
# Usage: CliProgramReadsStreams.sh [EMULATOR...] PATH-TO-delaunay-cli
set -uo pipefail
cli=("$@")
dir=$(mktemp -d)
feeder=""
trap '[[ -n "$feeder" ]] && kill "$feeder" 2>/dev/null; rm -rf "$dir"' EXIT
source "$(dirname "$0")/Verdict.sh"

# expect_refused WHAT MESSAGE COMMAND...: exit 2, nothing on standard output, one line MESSAGE.
expect_refused() {
  local what=$1 message=$2 out status
  shift 2
  out=$("$@" 2>"$dir/err")
  status=$?
  [[ $status -eq 2 && -z "$out" ]] || fail "$what: status $status, output '${out:0:80}'"
  [[ "$(cat "$dir/err")" == "$message" ]] || fail "$what: said '$(head -c 300 "$dir/err")'"
}
mkdir "$dir/folder"
for mode in "" --replay; do
  expect_refused "a folder on standard input $mode" \
    "delaunay-cli: cannot read '<stdin>': Is a directory" \
    bash -c '"$@" <"'"$dir/folder"'"' _ "${cli[@]}" $mode
  expect_refused "standard input closed $mode" \
    "delaunay-cli: cannot read '<stdin>': Bad file descriptor" \
    bash -c '"$@" <&-' _ "${cli[@]}" $mode
  # An endless line: refused once it passes the bound, long before the timeout.
  expect_refused "an endless line $mode" "delaunay-cli: /dev/zero:1: line longer than 65536 bytes" \
    timeout 60 "${cli[@]}" $mode /dev/zero
  expect_refused "an endless line on standard input $mode" \
    "delaunay-cli: <stdin>:1: line longer than 65536 bytes" \
    bash -c 'exec timeout 60 "$@" </dev/zero' _ "${cli[@]}" $mode
done

# A name with a newline and an escape in it is one line of plain text.
name=$'bad\nname\e[31m.txt'
expect_refused "an odd file name" "delaunay-cli: cannot read '$dir/bad\\x0aname\\x1b[31m.txt': No such file or directory" \
  "${cli[@]}" "$dir/$name"

# wait_for FILE TEXT: true once FILE holds TEXT, false after twenty seconds.
wait_for() {
  for _ in $(seq 400); do
    grep -qF "$2" "$1" && return 0
    sleep 0.05
  done
  return 1
}

# answers_as_fed NAME HOW: presses fed one at a time into a pipe (HOW "pipe") or a FIFO named as
# the input (HOW "fifo") that stays open are answered each before the next is fed, and a bad
# line ends the run with status 2 after the answers so far.
answers_as_fed() {
  local name=$1 how=$2 status
  mkfifo "$dir/$name.keys"
  if [[ $how == pipe ]]; then
    "${cli[@]}" --replay <"$dir/$name.keys" >"$dir/$name.out" 2>"$dir/$name.err" &
  else
    "${cli[@]}" --replay "$dir/$name.keys" >"$dir/$name.out" 2>"$dir/$name.err" &
  fi
  feeder=$!
  exec 7>"$dir/$name.keys"
  printf '100 100\n' >&7
  wait_for "$dir/$name.out" "Points: 1  Triangles: 0" || fail "$name: no answer to the first press"
  printf '300 100\n' >&7
  wait_for "$dir/$name.out" "Points: 2  Triangles: 0" || fail "$name: no answer to the second press"
  printf '200 250\n' >&7
  wait_for "$dir/$name.out" "Points: 3  Triangles: 1" || fail "$name: no answer to the third press"
  # The run may end after the bad line before the line after it is written.
  (trap '' PIPE; printf 'oops\n1 1\n' >&7) 2>/dev/null
  exec 7>&-
  wait "$feeder"
  status=$?
  feeder=""
  [[ $status -eq 2 ]] || fail "$name: a bad line ended the run with status $status"
  [[ $(wc -l <"$dir/$name.out") -eq 3 ]] || fail "$name: printed '$(cat "$dir/$name.out")'"
  grep -q ":4: expected two integers" "$dir/$name.err" || fail "$name: said '$(cat "$dir/$name.err")'"
}
answers_as_fed from-a-pipe pipe
answers_as_fed from-a-fifo fifo

finish "delaunay-cli reads standard input as a file and answers streams as they come"
