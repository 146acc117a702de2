#!/usr/bin/env bash
# The install, as a packager or a user sees it: `cmake --install --strip` into a temporary
# prefix gives both programs and the tool's picture module stripped, the tool linking no Qt,
# both manual pages, the README with every file it links, the licence and changelog, the icon,
# a desktop entry that desktop-file-validate accepts without a remark and whose command and
# icon are there, and software-centre metadata that appstreamcli accepts without a remark,
# naming that entry and both programs; and both installed programs run, the tool drawing a PNG
# picture through its module.
# Usage: InstallToAPrefix.sh PATH-TO-cmake BUILD-DIR PROJECT-VERSION
set -uo pipefail
cmake=$1 build=$2 version=$3
source "$(dirname "$0")/../../scripts/lib/xsession.sh"
prefix=$(mktemp -d)
log=$(mktemp)
cleanup() { rm -rf "$prefix" "$log"; stop_session; }
trap cleanup EXIT
source "$(dirname "$0")/Verdict.sh"

"$cmake" --install "$build" --strip --prefix "$prefix" >"$log" 2>&1 ||
  { cat "$log" >&2; echo "FAIL: cmake --install" >&2; exit 1; }

icon=share/icons/hicolor/scalable/apps/delaunay-demo.svg
entry=share/applications/delaunay-demo.desktop
metainfo=share/metainfo/org.example.delaunay_demo.metainfo.xml
doc=share/doc/delaunay-demo
module=lib/delaunay-demo/modules/delaunay-picture.so
for file in bin/delaunay-cli bin/delaunay-demo "$module" share/man/man1/delaunay-cli.1.gz \
  share/man/man1/delaunay-demo.1.gz "$entry" "$icon" "$metainfo" "$doc/README.md" \
  "$doc/copyright" "$doc/changelog.gz"; do
  [[ -s "$prefix/$file" ]] || fail "$file is not installed"
done

# Every file the README links (its pictures) is installed beside it.
while read -r link; do
  [[ -s "$prefix/$doc/$link" ]] || fail "the README links '$link', which is not installed"
done < <(grep -oP '\]\(\K[^)#:]+(?=\))' "$prefix/$doc/README.md")

for file in bin/delaunay-cli bin/delaunay-demo "$module"; do
  sections=$(readelf -S --wide "$prefix/$file" 2>/dev/null)
  [[ "$sections" != *" .symtab "* && "$sections" != *" .debug_"* ]] ||
    fail "$file is not stripped"
done
# Qt comes with the picture module alone, so that the tool's text runs do not load it.
needed=$(readelf -d "$prefix/bin/delaunay-cli" | grep NEEDED)
[[ -n "$needed" && "$needed" != *libQt6* ]] || fail "delaunay-cli links Qt: $needed"

# The entry is valid without hints, and names a command and an icon that are installed.
remarks=$(desktop-file-validate "$prefix/$entry" 2>&1)
[[ $? -eq 0 && -z "$remarks" ]] || fail "desktop-file-validate: $remarks"
command=$(sed -n 's/^Exec=//p' "$prefix/$entry")
[[ -x "$prefix/bin/$command" ]] || fail "the entry's command '$command' is not installed"
icon_name=$(sed -n 's/^Icon=//p' "$prefix/$entry")
[[ "share/icons/hicolor/scalable/apps/$icon_name.svg" == "$icon" ]] ||
  fail "the entry names the icon '$icon_name'"
grep -q '<svg' "$prefix/$icon" || fail "the icon is not an SVG picture"

# The metadata is valid without hints (the network left alone: the screenshot's address is
# not fetched), names the entry as what starts the program and both installed programs, and
# says the version of the changelog's latest entry.
remarks=$(appstreamcli validate --no-net --pedantic "$prefix/$metainfo" 2>&1)
[[ $? -eq 0 && "$remarks" != *[EWIP]:* ]] || fail "appstreamcli validate: $remarks"
remarks=$(appstreamcli validate-tree --no-net --pedantic "$prefix" 2>&1)
[[ $? -eq 0 && "$remarks" != *[EWIP]:* ]] || fail "appstreamcli validate-tree: $remarks"
grep -q "<launchable type=\"desktop-id\">$(basename "$entry")</launchable>" "$prefix/$metainfo" ||
  fail "the metadata does not name the desktop entry"
for program in delaunay-demo delaunay-cli; do
  grep -q "<binary>$program</binary>" "$prefix/$metainfo" || fail "the metadata does not name $program"
done
grep -q "<release version=\"$version\"" "$prefix/$metainfo" ||
  fail "the metadata's releases do not name version $version"
[[ "$(zcat "$prefix/$doc/changelog.gz" | head -n1)" == "delaunay-demo ($version) "* ]] ||
  fail "the changelog's latest entry is not version $version"

# The manual page is the program's help, with the version it was made from.
manual=$prefix/share/man/man1/delaunay-cli.1.gz
zgrep -q "^\.TH DELAUNAY-CLI \"1\" \"[^\"]*\" \"Delaunay demonstration $version\"" "$manual" ||
  fail "the man page's header does not name version $version: $(zgrep '^\.TH' "$manual")"
for part in replay fit "Exit status"; do
  zgrep -q -- "$part" "$manual" || fail "the man page lacks '$part'"
done

# Both installed programs run.
out=$(printf '100 100\n300 100\n200 250\n' | "$prefix/bin/delaunay-cli")
[[ "$out" == "Points: 3  Triangles: 1" ]] || fail "installed delaunay-cli printed '$out'"
[[ "$("$prefix/bin/delaunay-cli" --version)" == "delaunay-cli (Delaunay demonstration) $version" ]] ||
  fail "installed delaunay-cli --version is wrong"
printf '100 100\n300 100\n200 250\n' | "$prefix/bin/delaunay-cli" --png - >"$log" 2>&1
[[ $? -eq 0 && "$(head -c 8 "$log" | od -An -tx1 | tr -d ' \n')" == 89504e470d0a1a0a ]] ||
  fail "installed delaunay-cli --png wrote no PNG picture: $(head -c 300 "$log")"
err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/delaunay-demo" 2>&1 </dev/null)
[[ $? -eq 1 && "$err" == "delaunay-demo: needs a display to open its window (DISPLAY is not set)" ]] ||
  fail "installed delaunay-demo without a display: '$err'"
start_display
trap cleanup EXIT # start_display sets a trap of its own
start_demo "$prefix/bin/delaunay-demo"
[[ "$(caption)" == "Click on the form!" ]] || fail "installed delaunay-demo shows '$(caption)'"

finish "a stripped install with the tool free of Qt, manuals, README and its pictures, icon, valid desktop entry and metadata, and both programs run, the tool drawing through its module"
