#!/usr/bin/env bash
# delaunay-cli draws its pictures with no display and no session around it (as root with no
# XDG_RUNTIME_DIR, as under cron or in a container): the picture, PNG or SVG, is written and
# nothing at all appears on standard error, whether it goes to a file or down a pipe.
# Usage: CliProgramDrawsHeadless.sh PATH-TO-delaunay-cli
set -uo pipefail
cli=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
source "$(dirname "$0")/Verdict.sh"
bare() { env -u XDG_RUNTIME_DIR -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@"; }
png_signature=$'\x89PNG'

printf '100 100\n300 100\n200 250\n' >"$dir/triangle.txt"
out=$(bare "$cli" --png "$dir/picture.png" "$dir/triangle.txt" 2>"$dir/err")
[[ $? -eq 0 && "$out" == "Points: 3  Triangles: 1" ]] || fail "to a file: status or output wrong: '$out'"
[[ ! -s "$dir/err" ]] || fail "to a file: standard error says '$(cat "$dir/err")'"
[[ "$(head -c 4 "$dir/picture.png")" == "$png_signature" ]] || fail "to a file: not a PNG"

bare "$cli" --png - "$dir/triangle.txt" 2>"$dir/err" | head -c 4 >"$dir/head"
[[ "$(cat "$dir/head")" == "$png_signature" ]] || fail "down a pipe: not a PNG"
[[ ! -s "$dir/err" ]] || fail "down a pipe: standard error says '$(cat "$dir/err")'"

out=$(bare "$cli" --svg - "$dir/triangle.txt" 2>"$dir/err")
[[ "$out" == "<?xml "*"</svg>" ]] || fail "SVG down a pipe: not an SVG picture: '${out:0:80}'"
[[ ! -s "$dir/err" ]] || fail "SVG down a pipe: standard error says '$(cat "$dir/err")'"

finish "delaunay-cli draws without a display and says nothing on standard error"
