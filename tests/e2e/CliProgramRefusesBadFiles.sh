#!/usr/bin/env bash
# delaunay-cli on awkward and bad files, as a caller sees it: harmless oddities are read, every
# bad file gets exit status 2, one error naming the file and line (or why it cannot be read),
# and nothing on standard output.
# Usage: CliProgramRefusesBadFiles.sh [EMULATOR...] PATH-TO-delaunay-cli
set -uo pipefail
cli=("$@")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
source "$(dirname "$0")/Verdict.sh"

# expect_read NAME EXPECTED-OUTPUT: the file is read and the caption printed.
expect_read() {
  local out
  out=$("${cli[@]}" "$dir/$1" 2>"$dir/err")
  [[ $? -eq 0 && "$out" == "$2" ]] || fail "$1: got '$out', status not 0 or output wrong"
}
# expect_refused NAME LINE: exit 2, nothing on stdout, an error naming the file and line.
expect_refused() {
  local out status
  out=$("${cli[@]}" "$dir/$1" 2>"$dir/err")
  status=$?
  [[ $status -eq 2 ]] || fail "$1: status $status, expected 2"
  [[ -z "$out" ]] || fail "$1: printed '$out' on standard output"
  grep -q "$dir/$1:$2:" "$dir/err" || fail "$1: error does not name line $2: $(head -c 200 "$dir/err")"
}

: >"$dir/empty"
printf '100 100\n300 100\n200 250' >"$dir/no-final-newline"
printf '100 100\r\n300 100\r\n200 250\r\n' >"$dir/crlf"
printf '\xef\xbb\xbf100 100\n300 100\n200 250\n' >"$dir/bom"
printf '100\t100\n\t300\t100\t\n200 ,\t250\n' >"$dir/tabs"
printf '100 100\n4294967296 100\n' >"$dir/beyond-32-bits"
printf '100 100\n300 100 7\n' >"$dir/third-number"
printf '100 100\n\x00\x01\x02\xff\xfe\n' >"$dir/binary"
{ printf '1 2\n'; head -c 10000000 /dev/zero | tr '\0' '7'; printf '\n'; } >"$dir/ten-megabyte-line"

expect_read empty "Points: 0  Triangles: 0"
for name in no-final-newline crlf bom tabs; do
  expect_read "$name" "Points: 3  Triangles: 1"
done
expect_refused beyond-32-bits 2
expect_refused third-number 2
expect_refused binary 2
expect_refused ten-megabyte-line 2
[[ $(wc -c <"$dir/err") -lt 300 ]] || fail "the error for a 10 MB line is $(wc -c <"$dir/err") bytes long"

"${cli[@]}" "$dir/missing-file" >"$dir/out" 2>"$dir/err"
[[ $? -eq 2 && ! -s "$dir/out" ]] || fail "a missing file is not refused with status 2"

# expect_unreadable REASON COMMAND...: exit 2, nothing on stdout, one line giving the reason.
expect_unreadable() {
  local reason=$1 out status
  shift
  out=$("$@" 2>"$dir/err")
  status=$?
  [[ $status -eq 2 && -z "$out" ]] || fail "$reason: status $status, output '$out'"
  [[ "$(cat "$dir/err")" == *": $reason" && $(wc -l <"$dir/err") -eq 1 ]] ||
    fail "$reason: error is '$(cat "$dir/err")'"
}
mkdir "$dir/folder"
printf '1 2\n' >"$dir/locked"
chmod 000 "$dir/locked"
chmod 755 "$dir"
expect_unreadable "No such file or directory" "${cli[@]}" "$dir/missing-file"
expect_unreadable "Is a directory" "${cli[@]}" "$dir/folder"
expect_unreadable "Is a directory" "${cli[@]}" --replay "$dir/folder"
# Root reads any file, so the locked one is tried as an unprivileged user, with a copy of the
# program that user can reach (the emulator, if any, is reachable where it is installed).
if [[ $(id -u) -eq 0 ]]; then
  cp "${cli[-1]}" "$dir/delaunay-cli"
  expect_unreadable "Permission denied" runuser -u nobody -- "${cli[@]:0:${#cli[@]}-1}" \
    "$dir/delaunay-cli" "$dir/locked"
else
  expect_unreadable "Permission denied" "${cli[@]}" "$dir/locked"
fi

finish "delaunay-cli reads harmless oddities and refuses bad files"
