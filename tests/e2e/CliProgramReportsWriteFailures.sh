#!/usr/bin/env bash
# delaunay-cli never reports a failed write as success: standard output that is full, closed or
# past the file size limit, in every mode, gives exit status 2 and one line with the system's
# reason; a reader that goes away ends the run at once; a picture or points file that cannot be
# written whole leaves the old file as it was and no temporary file behind, also when a signal
# ends the run while it is written.
# Usage: CliProgramReportsWriteFailures.sh PATH-TO-delaunay-cli
set -uo pipefail
cli=$(realpath "$1")
dir=$(mktemp -d)
small=""
trap '[[ -n "$small" ]] && umount "$small"; rm -rf "$dir"' EXIT
source "$(dirname "$0")/Verdict.sh"

printf '100 100\n300 100\n200 250\n' >"$dir/tri.txt"
awk 'BEGIN { srand(5); for (i = 0; i < 3000; i++) printf "%d %d\n", rand() * 696, rand() * 480 }' \
  >"$dir/many.txt"
pictures=1
"$cli" --png "$dir/probe.png" "$dir/tri.txt" >/dev/null 2>&1 || pictures=0

# A small file system that fills up, where one can be mounted (root, and a kernel that lets it).
if [[ $(id -u) -eq 0 ]] && mkdir "$dir/small" && mount -t tmpfs -o size=64k tmpfs "$dir/small" 2>/dev/null; then
  small="$dir/small"
else
  echo "SKIP: no small full file system (needs root and tmpfs); the other cases still run"
fi
fill() { dd if=/dev/zero of="$small/filler" bs=4k 2>/dev/null; sync; }

# The modes that write to standard output.
modes=("tri.txt" "--triangles many.txt" "--format off many.txt" "--format ele many.txt"
  "--replay many.txt" "--svg - many.txt" "--help" "--version")
[[ $pictures -eq 1 ]] && modes+=("--png - many.txt")

# expect_stdout_failure REASON HOW MODE [LIMIT]: the run, its standard output redirected by HOW
# and its file size limited to LIMIT blocks (with the signal that would end it ignored), fails
# with one line giving REASON; that line goes down a pipe, which no limit applies to.
expect_stdout_failure() {
  local reason=$1 how=$2 mode=$3 limit=${4:-unlimited} status
  (cd "$dir" && trap '' XFSZ && ulimit -f "$limit" && eval "exec \"\$cli\" $mode $how 2>&3") 3>&1 |
    cat >"$dir/err"
  status=${PIPESTATUS[0]}
  [[ $status -eq 2 ]] || fail "$mode $how: status $status, expected 2"
  [[ "$(cat "$dir/err")" == "delaunay-cli: cannot write standard output: $reason" ]] ||
    fail "$mode $how: said '$(head -c 300 "$dir/err")'"
}
for mode in "${modes[@]}"; do
  expect_stdout_failure "No space left on device" ">/dev/full" "$mode"
  expect_stdout_failure "Bad file descriptor" ">&-" "$mode"
  expect_stdout_failure "File too large" ">'$dir/out.txt'" "$mode" 0
  if [[ -n "$small" ]]; then
    fill
    expect_stdout_failure "No space left on device" ">'$small/out.txt'" "$mode"
    rm -f "$small"/*
  fi
done

# A reader that goes away: the run ends at once, by the signal as filters do, or where the
# caller ignores it, on the first failed write with one line. A replay of these presses takes
# minutes, so a run that goes on for no reader meets the timeout.
awk 'BEGIN { srand(6); for (i = 0; i < 30000; i++) printf "%d %d\n", rand() * 1e6, rand() * 1e6 }' \
  >"$dir/long.txt"
timeout 60 "$cli" --replay "$dir/long.txt" 2>"$dir/err" | head -n 1 >/dev/null
status=${PIPESTATUS[0]}
[[ $status -eq 141 && ! -s "$dir/err" ]] || fail "pipe closed early: status $status, said '$(cat "$dir/err")'"
(trap '' PIPE; timeout 60 "$cli" --replay "$dir/long.txt" 2>"$dir/err" | head -n 1 >/dev/null
  exit "${PIPESTATUS[0]}")
status=$?
[[ $status -eq 2 && "$(cat "$dir/err")" == "delaunay-cli: cannot write standard output: Broken pipe" ]] ||
  fail "pipe closed early, SIGPIPE ignored: status $status, said '$(cat "$dir/err")'"

# expect_file_kept OPTION NAME FOLDER REASON [LIMIT]: an old file in FOLDER that cannot be
# replaced (the disk full, or the size limit) stays as it was, with one line and no temporary.
expect_file_kept() {
  local option=$1 name=$2 folder=$3 reason=$4 status extra=()
  [[ $option == --node ]] && extra=(--format ele)
  printf 'the old file\n' >"$folder/$name"
  cp "$folder/$name" "$dir/old.copy"
  [[ $folder == "$small" ]] && fill
  (trap '' XFSZ; [[ $folder == "$small" ]] || ulimit -f 4
    exec "$cli" "${extra[@]}" "$option" "$folder/$name" "$dir/many.txt") >"$dir/out" 2>"$dir/err"
  status=$?
  [[ $status -eq 2 && ! -s "$dir/out" ]] || fail "$option in $folder: status $status"
  [[ "$(cat "$dir/err")" == "delaunay-cli: cannot write '$folder/$name': $reason" ]] ||
    fail "$option in $folder: said '$(cat "$dir/err")'"
  cmp -s "$folder/$name" "$dir/old.copy" || fail "$option in $folder: the old file was changed"
  ! compgen -G "$folder/.delaunay-cli.*" >/dev/null || fail "$option in $folder: a temporary was left"
  rm -f "$folder/$name" "$folder/filler"
}
mkdir "$dir/limited"
outputs=("--svg picture.svg" "--node points.node")
[[ $pictures -eq 1 ]] && outputs+=("--png picture.png")
for output in "${outputs[@]}"; do
  read -r option name <<<"$output"
  expect_file_kept "$option" "$name" "$dir/limited" "File too large"
  [[ -n "$small" ]] && expect_file_kept "$option" "$name" "$small" "No space left on device"
done

# A signal while a picture is written leaves no temporary file: a picture of a million
# triangles takes long enough to be caught in the middle. A background job starts with
# interrupt and quit ignored, so the run gets their default actions back.
awk 'BEGIN { srand(9); for (i = 0; i < 500000; i++) printf "%d %d\n", rand() * 1e6, rand() * 1e6 }' \
  >"$dir/big.txt"
mkdir "$dir/signals"
# On a loaded machine the write can end between two looks for its temporary; such a run is
# tried again, a few times.
for signal in INT TERM HUP QUIT; do
  for _ in 1 2 3 4 5; do
    env --default-signal=INT,QUIT "$cli" --svg "$dir/signals/big.svg" "$dir/big.txt" >/dev/null 2>&1 &
    writer=$!
    for _ in $(seq 6000); do
      compgen -G "$dir/signals/.delaunay-cli.*" >/dev/null && break
      sleep 0.005
    done
    kill -"$signal" "$writer"
    { wait "$writer"; } 2>/dev/null
    status=$?
    [[ $status -gt 128 ]] && break
  done
  [[ $status -gt 128 ]] || fail "SIG$signal: the run ended with status $status, not by the signal"
  ! compgen -G "$dir/signals/.delaunay-cli.*" >/dev/null || fail "SIG$signal: a temporary was left"
  rm -f "$dir/signals/"*
done

# Temporary files left by a run that was killed are removed by the next run into the folder;
# one whose writer still runs is left alone.
mkdir "$dir/stale"
sleep 0 &
gone=$!
wait "$gone"
: >"$dir/stale/.delaunay-cli.$gone.0.tmp"
: >"$dir/stale/.delaunay-cli.$$.0.tmp"
"$cli" --svg "$dir/stale/p.svg" "$dir/tri.txt" >/dev/null || fail "a run beside stale temporaries failed"
[[ ! -e "$dir/stale/.delaunay-cli.$gone.0.tmp" ]] || fail "a stale temporary was not removed"
[[ -e "$dir/stale/.delaunay-cli.$$.0.tmp" ]] || fail "the temporary of a running writer was removed"

# Outputs through symbolic links: written through the link, which stays a link, a dangling one
# too; a name as long as the folder takes is written (its temporary name fits as well).
mkdir "$dir/links" "$dir/links/real"
long=$(printf 'n%.0s' $(seq 251))
outputs=("--svg svg")
[[ $pictures -eq 1 ]] && outputs+=("--png png")
for output in "${outputs[@]}"; do
  read -r option suffix <<<"$output"
  printf 'old' >"$dir/links/real/kept.$suffix"
  ln -s real/kept."$suffix" "$dir/links/link.$suffix"
  ln -s real/new."$suffix" "$dir/links/dangling.$suffix"
  for link in link dangling; do
    "$cli" "$option" "$dir/links/$link.$suffix" "$dir/tri.txt" >/dev/null 2>"$dir/err" ||
      fail "$option through a $link link: $(cat "$dir/err")"
    [[ -L "$dir/links/$link.$suffix" ]] || fail "$option: the $link link was replaced"
  done
  [[ $(wc -c <"$dir/links/real/kept.$suffix") -gt 3 ]] || fail "$option: the link's file was not written"
  [[ -s "$dir/links/real/new.$suffix" ]] || fail "$option: the dangling link's file was not made"
  "$cli" "$option" "$dir/links/$long.$suffix" "$dir/tri.txt" >/dev/null 2>"$dir/err" ||
    fail "$option to a name of 255 characters: $(cat "$dir/err")"
done

finish "delaunay-cli reports every failed write and keeps old files whole"
