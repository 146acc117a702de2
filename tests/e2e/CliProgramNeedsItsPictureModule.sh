#!/usr/bin/env bash
# delaunay-cli loads its picture module from lib/delaunay-demo/modules/ beside its own bin/
# folder, and only for a PNG picture: a copy of the program without its module still writes its
# text and SVG outputs, and refuses --png with status 2 and one line naming the module it looked
# for, writing nothing; a module in the current folder or on LD_LIBRARY_PATH is not taken; with
# its module put beside it, the copy draws.
# Usage: CliProgramNeedsItsPictureModule.sh PATH-TO-MODULE [EMULATOR...] PATH-TO-delaunay-cli
set -uo pipefail
module=$1
shift
dir=$(realpath "$(mktemp -d)")
trap 'rm -rf "$dir"' EXIT
source "$(dirname "$0")/Verdict.sh"
png_signature=$'\x89PNG'

mkdir -p "$dir/copy/bin" "$dir/work/lib/delaunay-demo/modules"
cp "${@: -1}" "$dir/copy/bin/delaunay-cli"
cli=("${@:1:$#-1}" "$dir/copy/bin/delaunay-cli")
printf '100 100\n300 100\n200 250\n' >"$dir/triangle.txt"
looked_for="$dir/copy/lib/delaunay-demo/modules/$(basename "$module")"

# Modules where the program must not look: the current folder and the library path.
cp "$module" "$dir/work/lib/delaunay-demo/modules/"
cd "$dir/work" || exit 1
export LD_LIBRARY_PATH=$dir/work/lib/delaunay-demo/modules

out=$("${cli[@]}" --svg "$dir/picture.svg" "$dir/triangle.txt" 2>"$dir/err")
[[ $? -eq 0 && "$out" == "Points: 3  Triangles: 1" && ! -s "$dir/err" ]] ||
  fail "without the module, the text and SVG outputs: '$out' '$(cat "$dir/err")'"

# refused NAME PROBLEM-START ARG...: status 2, nothing on standard output, one line on standard
# error that begins with PROBLEM-START and names the module, no picture.
refused() {
  local name=$1 start=$2 status
  shift 2
  "${cli[@]}" "$@" "$dir/triangle.txt" >"$dir/out" 2>"$dir/err"
  status=$?
  [[ $status -eq 2 && ! -s "$dir/out" ]] || fail "$name: status $status, $(wc -c <"$dir/out") bytes out"
  [[ $(wc -l <"$dir/err") -eq 1 && "$(cat "$dir/err")" == \
    "delaunay-cli: $start: cannot load the picture module '$looked_for': "?* ]] ||
    fail "$name: said '$(cat "$dir/err")'"
  ! compgen -G "$dir/work/*.png" >/dev/null || fail "$name: wrote a picture"
}
refused "to a file" "cannot write 'out.png'" --png out.png
refused "to standard output" "cannot write standard output" --png -

mkdir -p "$dir/copy/lib/delaunay-demo/modules"
cp "$module" "$looked_for"
out=$("${cli[@]}" --png out.png "$dir/triangle.txt" 2>"$dir/err")
[[ $? -eq 0 && "$out" == "Points: 3  Triangles: 1" && ! -s "$dir/err" ]] ||
  fail "with the module: '$out' '$(cat "$dir/err")'"
[[ "$(head -c 4 out.png)" == "$png_signature" ]] || fail "with the module: not a PNG"

finish "delaunay-cli takes its picture module from beside its own folder alone, and says when it is missing"
