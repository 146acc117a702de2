# Helpers for driving delaunay-demo in a real X window under Xvfb: start a private display and,
# if wanted, a window manager; start the program, click at client positions (one at a time or as
# a burst), keep every core busy, read the caption and the window's geometry, take a screenshot
# and check its pixels.
# Source this file; every function exits the script on failure.

fail() { echo "FAIL: $*" >&2; exit 1; }

# Starts Xvfb on a free display, exports DISPLAY, and stops it when the script exits.
# -noreset: otherwise the server resets each time its last client leaves (the probe below does),
# just when the program may be connecting.
start_display() {
  local fd_file
  fd_file=$(mktemp)
  Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp -noreset >"$fd_file" 2>/dev/null &
  XVFB_PID=$!
  trap 'stop_session' EXIT
  for _ in $(seq 100); do
    [[ -s "$fd_file" ]] && break
    sleep 0.05
  done
  [[ -s "$fd_file" ]] || { echo "Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(head -n1 "$fd_file")"
  rm -f "$fd_file"
  # The server named its display; wait until it answers a client too.
  for _ in $(seq 200); do
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  echo "Xvfb on $DISPLAY does not answer" >&2
  exit 1
}

# Whether Xvfb still runs and answers, for the message of a failed start.
server_state() {
  kill -0 "${XVFB_PID:-0}" 2>/dev/null || { echo "exited"; return; }
  xdpyinfo >/dev/null 2>&1 && echo "running and answering" || echo "running, not answering"
}

# Starts openbox on the display and waits until it manages windows.
start_window_manager() {
  openbox --sm-disable >/dev/null 2>&1 &
  WM_PID=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
    sleep 0.05
  done
  echo "the window manager did not start" >&2
  exit 1
}

stop_session() {
  stop_loading_cores
  [[ -n "${DEMO_PID:-}" ]] && kill "$DEMO_PID" 2>/dev/null
  [[ -n "${WM_PID:-}" ]] && kill "$WM_PID" 2>/dev/null
  [[ -n "${XVFB_PID:-}" ]] && kill "$XVFB_PID" 2>/dev/null
  wait 2>/dev/null
  [[ -n "${DEMO_LOG:-}" ]] && rm -f "$DEMO_LOG"
  return 0
}

# Starts the program ($1) with the arguments that follow and waits until its window is mapped;
# sets WINDOW to its id.
start_demo() {
  DEMO_LOG=$(mktemp)
  "$@" >"$DEMO_LOG" 2>&1 &
  DEMO_PID=$!
  WINDOW=""
  # Up to 30 s: a loaded machine running the tests side by side can be slow to show it.
  for _ in $(seq 600); do
    WINDOW=$(xdotool search --onlyvisible --pid "$DEMO_PID" 2>/dev/null | head -n1) && [[ -n "$WINDOW" ]] && break
    kill -0 "$DEMO_PID" 2>/dev/null || break
    sleep 0.05
  done
  if [[ -z "$WINDOW" ]]; then
    echo "the window did not appear; the program wrote: $(head -c 2000 "$DEMO_LOG")" >&2
    echo "the X server on $DISPLAY: $(server_state)" >&2
    exit 1
  fi
}

# Ends the program started last with signal $1 (default TERM) and waits for it.
stop_demo() {
  kill "-${1:-TERM}" "$DEMO_PID" 2>/dev/null
  wait "$DEMO_PID" 2>/dev/null || true
  DEMO_PID=""
  return 0
}

caption() { xdotool getwindowname "$WINDOW"; }

# Prints the geometry of window $1 on the screen as WIDTHxHEIGHT+LEFT+TOP.
geometry_of() {
  xwininfo -id "$1" | awk '
    /Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF }
    /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF }
    END { printf "%dx%d+%d+%d\n", w, h, x, y }'
}

# The client area: where the program draws and presses are measured.
client_geometry() { geometry_of "$WINDOW"; }

# The whole window as the user sees it: the top-level window that holds the client area, which
# is the frame a window manager draws around it, or the client area itself when there is none.
frame_geometry() {
  local window=$WINDOW parent root
  root=$(xwininfo -root | sed -n 's/^xwininfo: Window id: \(0x[0-9a-f]*\).*/\1/p')
  while parent=$(xwininfo -tree -id "$window" | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p') &&
        ((parent != root)); do
    window=$parent
  done
  geometry_of "$window"
}

# Prints the widths of the frame a window manager draws around the client area, as
# "LEFT RIGHT TOP BOTTOM".
frame_extents() {
  xprop -id "$WINDOW" _NET_FRAME_EXTENTS | sed -n 's/.* = \([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\)$/\1 \2 \3 \4/p'
}

# Waits until $1 (a geometry function) prints $2; fails after five seconds.
wait_for_geometry() {
  for _ in $(seq 100); do
    [[ "$($1)" == "$2" ]] && return 0
    sleep 0.05
  done
  fail "$1 is $($1), expected $2"
}

# Waits until the caption reads $1; fails after five seconds.
wait_for_caption() {
  for _ in $(seq 100); do
    [[ "$(caption)" == "$1" ]] && return 0
    sleep 0.05
  done
  echo "caption is '$(caption)', expected '$1'" >&2
  exit 1
}

# Presses mouse button $3 (1 left, 2 middle, 3 right) at client position ($1, $2).
click_at() {
  xdotool mousemove --window "$WINDOW" "$1" "$2" click "${3:-1}"
}

# The three presses of the first triangle, with left, right and middle buttons, each answered in
# the caption: (100, 100), (300, 100), (200, 250) in client coordinates.
press_first_triangle() {
  click_at 100 100 1
  wait_for_caption "Points: 1  Triangles: 0"
  click_at 300 100 3
  wait_for_caption "Points: 2  Triangles: 0"
  click_at 200 250 2
  wait_for_caption "Points: 3  Triangles: 1"
}

# Prints $1 distinct client positions "X Y", one a line, seeded by $2, in a client area of
# $3 x $4 pixels, 5 pixels clear of its edges.
distinct_positions() {
  awk -v n="$1" -v seed="$2" -v width="$3" -v height="$4" 'BEGIN {
    srand(seed)
    while (count < n) {
      x = 5 + int(rand() * (width - 10)); y = 5 + int(rand() * (height - 10))
      if (!((x, y) in seen)) { seen[x, y] = 1; count++; print x, y }
    }
  }'
}

# Presses at every position of the file $1 ("X Y" or "X Y BUTTON" a line; button 1 when none is
# given) as one chained xdotool command, $2 seconds apart (0: as fast as xdotool sends them).
press_burst() {
  local args=() gap=()
  [[ "${2:-0}" != 0 ]] && gap=(sleep "$2")
  while read -r x y button; do
    args+=(mousemove --window "$WINDOW" "$x" "$y" click --delay 0 "${button:-1}" "${gap[@]}")
  done <"$1"
  xdotool "${args[@]}"
}

# Keeps every core busy for at most $1 seconds, or until stop_loading_cores or the script's end.
load_all_cores() {
  LOAD_PIDS=()
  for _ in $(seq "$(nproc)"); do
    timeout "$1" bash -c 'while :; do :; done' &
    LOAD_PIDS+=($!)
  done
}

stop_loading_cores() {
  local pid
  for pid in "${LOAD_PIDS[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  LOAD_PIDS=()
}

# Writes the picture of the client area to the PNG file $1.
screenshot() { import -window "$WINDOW" "$1"; }

# Writes the whole window, with the frame and caption bar a window manager draws, to the PNG file $1.
screenshot_with_frame() { import -frame -window "$WINDOW" "$1"; }

# Prints how many pixels of the images $1 and $2 differ (all of them when the sizes differ).
differing_pixels() {
  compare -metric AE "$1" "$2" null: 2>&1 || true
}

# Waits until the client area shows the picture $1, as the screenshot $2; fails after five
# seconds, naming how many pixels differ.
wait_for_picture() {
  for _ in $(seq 25); do
    screenshot "$2"
    [[ "$(differing_pixels "$1" "$2")" == "0" ]] && return 0
    sleep 0.2
  done
  fail "the window's picture differs from $1 in $(differing_pixels "$1" "$2") pixels"
}

# Prints the colour of pixel ($2, $3) of the image $1 as "R,G,B".
pixel_of() {
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:; echo
}

# Fails unless pixel ($2, $3) of the image $1 is "R,G,B" $4.
check_pixel() {
  local got
  got=$(pixel_of "$1" "$2" "$3")
  [[ "$got" == "$4" ]] || fail "pixel ($2, $3) is $got, expected $4"
}
