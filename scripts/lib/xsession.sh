# Helpers for driving delaunay-demo in a real X window under Xvfb: start a private display,
# start the program, click at client positions, read the caption and take a screenshot.
# Source this file; every function exits the script on failure.

# Starts Xvfb on a free display, exports DISPLAY, and stops it when the script exits.
start_display() {
  local fd_file
  fd_file=$(mktemp)
  Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp >"$fd_file" 2>/dev/null &
  XVFB_PID=$!
  trap 'stop_session' EXIT
  for _ in $(seq 100); do
    [[ -s "$fd_file" ]] && break
    sleep 0.05
  done
  [[ -s "$fd_file" ]] || { echo "Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(head -n1 "$fd_file")"
  rm -f "$fd_file"
}

stop_session() {
  [[ -n "${DEMO_PID:-}" ]] && kill "$DEMO_PID" 2>/dev/null
  [[ -n "${XVFB_PID:-}" ]] && kill "$XVFB_PID" 2>/dev/null
  wait 2>/dev/null
  return 0
}

# Starts the program ($1) and waits until its window is mapped; sets WINDOW to its id.
start_demo() {
  "$1" >/dev/null 2>&1 &
  DEMO_PID=$!
  WINDOW=""
  for _ in $(seq 200); do
    WINDOW=$(xdotool search --onlyvisible --pid "$DEMO_PID" 2>/dev/null | head -n1) && [[ -n "$WINDOW" ]] && break
    sleep 0.05
  done
  [[ -n "$WINDOW" ]] || { echo "the window did not appear" >&2; exit 1; }
}

caption() { xdotool getwindowname "$WINDOW"; }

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

# Writes the window's picture to the PNG file $1.
screenshot() { import -window "$WINDOW" "$1"; }

# Prints the colour of pixel ($2, $3) of the image $1 as "R,G,B".
pixel_of() {
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:; echo
}
