#!/usr/bin/env bash
# Presses kept in a file, end to end under Xvfb with real clicks from xdotool: a window
# recording its presses (--record) gives a file that delaunay-cli --replay turns into the
# window's captions line for line and its client area's pixels; a window started with --open
# on that file shows the clicked window's caption and pixels; --open with --record on the
# same file goes on where it stopped; and a record that cannot be written is given up with a
# line that says why.
# Usage: RecordedWindowReplaysAndOpens.sh PATH-TO-delaunay-demo PATH-TO-delaunay-cli
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/xsession.sh"
demo=$1
cli=$2
work=$(mktemp -d)
trap 'stop_session; [[ -n "${KEEP_WORK:-}" ]] || rm -rf "$work"' EXIT

# Presses in the client area: shared x-coordinates (whose order the window's sorts decide), a
# repeat, every button.
presses=(100,100,1 300,100,3 200,250,2 150,60,1 150,300,1 150,180,3 420,90,1 420,400,1
         600,200,2 560,420,1 40,440,1 300,100,1 250,150,1 250,350,3 500,300,1 680,20,1
         10,10,1 90,380,2 360,240,1 640,460,1)

start_display
start_demo "$demo" --record "$work/record.txt"
wait_for_geometry client_geometry "696x480+217+172"

# Clicks each press and keeps the caption after it; a repeat keeps the counts.
declare -A pressed=()
: >"$work/shown.txt"
expected_lines=""
for press in "${presses[@]}"; do
  IFS=, read -r x y button <<<"$press"
  click_at "$x" "$y" "$button"
  expected_lines+="$x $y"$'\n'
  if [[ -n "${pressed[$x,$y]:-}" ]]; then
    sleep 0.3
  else
    pressed[$x,$y]=1
    for _ in $(seq 100); do
      [[ "$(caption)" == "Points: ${#pressed[@]}  "* ]] && break
      sleep 0.05
    done
  fi
  caption >>"$work/shown.txt"
done
sleep 0.3 # the last press's handling is over before the record is read

# One line for every press, the repeat included: it sorts the points again, and the sort
# changes the order of points on one x-coordinate, which the later presses build on.
[[ "$(cat "$work/record.txt")"$'\n' == "$expected_lines" ]] ||
  fail "the record holds '$(head -c 500 "$work/record.txt")'"

# The tool's replay of the record: the window's captions and its client area.
"$cli" --replay --png "$work/replay.png" "$work/record.txt" >"$work/replayed.txt"
diff "$work/shown.txt" "$work/replayed.txt" >&2 || fail "the replay's captions differ from the window's"
wait_for_picture "$work/replay.png" "$work/clicked.png"
final_caption=$(caption)
stop_demo

# Opened from the record, the window shows the same caption and pixels before any click.
start_demo "$demo" --open "$work/record.txt"
wait_for_geometry client_geometry "696x480+217+172"
wait_for_caption "$final_caption"
wait_for_picture "$work/clicked.png" "$work/opened.png"
stop_demo

# Opened and recorded on the same file, a further press is appended to it and nothing else,
# on a line of its own where the file's last line had lost its line end.
truncate -s -1 "$work/record.txt"
start_demo "$demo" --open "$work/record.txt" --record "$work/record.txt"
wait_for_caption "$final_caption"
expected_caption=$({ cat "$work/record.txt"; printf '\n330 30\n'; } | "$cli" --replay | tail -n1)
click_at 330 30 1
wait_for_caption "$expected_caption"
sleep 0.3
[[ "$(cat "$work/record.txt")"$'\n' == "$expected_lines"$'330 30\n' ]] ||
  fail "the continued record holds '$(tail -n 3 "$work/record.txt")'"
stop_demo

# A record that cannot be written: one line says why, and the window goes on as before.
start_demo "$demo" --record /dev/full
press_first_triangle
expected="delaunay-demo: cannot write '/dev/full': No space left on device; no further press is recorded"
[[ "$(grep '^delaunay-demo:' "$DEMO_LOG")" == "$expected" ]] ||
  fail "with a full record it wrote '$(cat "$DEMO_LOG")'"
echo "PASS: a recorded window replays in the tool, and opens again as it was"
