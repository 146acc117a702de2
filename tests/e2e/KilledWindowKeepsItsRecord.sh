#!/usr/bin/env bash
# A recording window killed with SIGKILL in the middle of a burst of real clicks under Xvfb
# leaves a record of whole lines, each a press that was handled, in the order they were sent:
# at least every press whose caption had been shown, and the tool replays it.
# Usage: KilledWindowKeepsItsRecord.sh PATH-TO-delaunay-demo PATH-TO-delaunay-cli
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/xsession.sh"
demo=$1
cli=$2
work=$(mktemp -d)
trap 'stop_session; [[ -n "${BURST_PID:-}" ]] && kill "$BURST_PID" 2>/dev/null; rm -rf "$work"' EXIT

start_display
start_demo "$demo" --record "$work/record.txt"
wait_for_geometry client_geometry "696x480+217+172"

# 1,500 distinct presses on a grid, sent by one xdotool without waiting for the window.
burst=()
: >"$work/sent.txt"
for ((i = 0; i < 1500; i++)); do
  x=$((3 + (i * 7) % 690)) y=$((3 + (i * 7) / 690 * 5 + i % 3))
  burst+=(mousemove --window "$WINDOW" "$x" "$y" click 1)
  echo "$x $y" >>"$work/sent.txt"
done
xdotool "${burst[@]}" &
BURST_PID=$!

# Killed once a hundred presses have been shown, while the burst still runs.
for _ in $(seq 600); do
  shown=$(caption | sed -n 's/^Points: \([0-9]*\) .*/\1/p')
  ((${shown:-0} >= 100)) && break
  sleep 0.05
done
((${shown:-0} >= 100)) || fail "the window showed only '$(caption)'"
kill -0 "$BURST_PID" 2>/dev/null || fail "the burst was over before the kill"
stop_demo KILL
kill "$BURST_PID" 2>/dev/null || true
wait "$BURST_PID" 2>/dev/null || true
BURST_PID=""

lines=$(wc -l <"$work/record.txt")
[[ -z "$(tail -c 1 "$work/record.txt")" ]] || fail "the record ends in a part line"
head -n "$lines" "$work/sent.txt" | cmp -s - "$work/record.txt" ||
  fail "the record is not the first $lines presses sent"
# The caption of a press is set before its line is written, so the last press shown may not be
# there yet; every one before it is.
((lines >= shown - 1)) || fail "the record holds $lines presses, the window had shown $shown"
((lines < 1500)) || fail "the kill came after the last press"
"$cli" --replay -q "$work/record.txt" || fail "the tool does not replay the record"
echo "PASS: a killed window's record holds the presses it handled ($lines, $shown shown)"
