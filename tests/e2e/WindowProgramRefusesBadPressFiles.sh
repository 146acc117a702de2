#!/usr/bin/env bash
# delaunay-demo refuses a bad command line, a press file it cannot read or that holds a bad
# line, and a record it cannot write or that would mix with other presses: exit status 2 and
# one line naming the file (and the line) and the reason, before any window opens and with no
# file changed. The files of --open are refused with no display at all; a record's problems
# show once the display is there, here Qt's offscreen one.
# Usage: WindowProgramRefusesBadPressFiles.sh PATH-TO-delaunay-demo
set -uo pipefail
demo=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/Verdict.sh"
cd "$work"

printf '1 2\n3 4\n' >kept.txt
printf '10 10\n20 x\n' >bad.txt
mkdir folder
: >empty.txt

# refused ENVIRONMENT EXPECTED-LINE ARGS...: the program, run with ENVIRONMENT (a display or
# none), exits 2 having written only EXPECTED-LINE (and the usual hint after usage errors).
refused() {
  local environment=$1 expected=$2 out err status
  shift 2
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM $environment "$demo" "$@" \
        2>err.txt </dev/null)
  status=$?
  err=$(head -n1 err.txt)
  [[ $status -eq 2 ]] || fail "$*: status $status, expected 2 ($err)"
  [[ -z "$out" ]] || fail "$*: printed '$out' on standard output"
  [[ "$err" == "delaunay-demo: $expected" ]] || fail "$*: standard error is '$(cat err.txt)'"
}
# Qt's offscreen platform, with a runtime folder of its own so that Qt has nothing to say.
mkdir -m 700 runtime
none="" offscreen="QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work/runtime"

refused "$none" "unknown option '--bogus'" --bogus
refused "$none" "option '--record' needs a file name" --record
refused "$none" "option '--open' needs a file name" --open=
refused "$none" "unexpected argument 'kept.txt'" kept.txt
refused "$none" "cannot read 'absent.txt': No such file or directory" --open absent.txt
refused "$none" "cannot read 'folder': Is a directory" --presses folder
refused "$none" "bad.txt:2: expected two integers 'X Y' or 'X,Y', got '20 x'" \
  --open bad.txt --record new.txt
[[ ! -e new.txt ]] || fail "a refused start made the record new.txt"
refused "$offscreen" "'kept.txt' already holds presses; to go on with them, open it too\
 (--open kept.txt --record kept.txt)" --record kept.txt
refused "$offscreen" "'kept.txt' already holds presses; to go on with them, open it too\
 (--open kept.txt --record kept.txt)" --open empty.txt --record kept.txt
refused "$offscreen" "cannot record to 'folder': Is a directory" --record folder
refused "$offscreen" "cannot record to 'absent/r.txt': No such file or directory" \
  --record absent/r.txt
[[ "$(cat kept.txt)" == $'1 2\n3 4' ]] || fail "a refused start changed kept.txt"
[[ ! -s empty.txt ]] || fail "a refused start wrote to empty.txt"

finish "delaunay-demo refuses bad press files and records before its window opens"
