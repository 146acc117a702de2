#!/usr/bin/env bash
# The Debian package installed as a user installs it, `apt-get install ./FILE.deb`: both
# installed programs run from /usr/bin (delaunay-cli builds, draws a PNG picture through its
# module and prints its version; the window program without a display says so in one line),
# and `apt-get remove` takes every file away.
# It changes the system, so it needs root and is skipped (status 77) without it, or where a
# delaunay-demo package installed by someone else would be replaced; one such test runs at a
# time on a machine.
# Usage: DebianPackageInstallsWithApt.sh PACKAGE.deb PROJECT-VERSION
set -uo pipefail
deb=$(realpath "$1") version=$2
skip() { echo "SKIP: $*"; exit 77; }
[[ $(id -u) -eq 0 ]] || skip "apt-get install needs root (this runs as user $(id -un))"
command -v apt-get >/dev/null || skip "there is no apt-get here"
exec 9>/var/lock/delaunay-demo-package-test
flock 9
installed() { [[ "$(dpkg-query -W -f='${Status}' delaunay-demo 2>/dev/null)" == "install ok installed" ]]; }
installed && skip "a delaunay-demo package is installed on this machine, which the test would replace"

log=$(mktemp)
apt_get() { apt-get -y -q -o DPkg::Lock::Timeout=300 "$@" >"$log" 2>&1 </dev/null; }
cleanup() { installed && apt_get remove delaunay-demo; rm -f "$log"; }
trap cleanup EXIT
source "$(dirname "$0")/Verdict.sh"

export DEBIAN_FRONTEND=noninteractive
apt_get install --no-install-recommends "$deb" ||
  { cat "$log" >&2; echo "FAIL: apt-get install $deb" >&2; exit 1; }
installed || fail "after apt-get install, dpkg says: $(dpkg-query -W -f='${Status}' delaunay-demo)"
[[ "$(dpkg-query -W -f='${Version}' delaunay-demo)" == "$version" ]] || fail "the installed version is not $version"
mapfile -t files < <(dpkg-query -L delaunay-demo | while read -r path; do [[ -f "$path" ]] && echo "$path"; done)

[[ "$(/usr/bin/delaunay-cli --version)" == "delaunay-cli (Delaunay demonstration) $version" ]] ||
  fail "installed delaunay-cli --version printed '$(/usr/bin/delaunay-cli --version 2>&1)'"
out=$(printf '100 100\n300 100\n200 250\n' | /usr/bin/delaunay-cli 2>&1)
[[ "$out" == "Points: 3  Triangles: 1" ]] || fail "installed delaunay-cli printed '$out'"
signature=$(printf '100 100\n300 100\n200 250\n' | /usr/bin/delaunay-cli --png - | head -c 8 | od -An -tx1)
[[ "$(tr -d ' \n' <<<"$signature")" == 89504e470d0a1a0a ]] ||
  fail "installed delaunay-cli --png wrote no PNG picture: '$signature'"
err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM /usr/bin/delaunay-demo 2>&1 </dev/null)
[[ $? -eq 1 && "$err" == "delaunay-demo: needs a display to open its window (DISPLAY is not set)" ]] ||
  fail "installed delaunay-demo without a display: '$err'"

apt_get remove delaunay-demo || { cat "$log" >&2; fail "apt-get remove delaunay-demo"; }
status=$(dpkg-query -W -f='${db:Status-Abbrev}' delaunay-demo 2>/dev/null)
[[ -z "$status" || "$status" == "un " ]] || fail "after apt-get remove, dpkg's status is '$status'"
for file in "${files[@]}"; do
  [[ ! -e "$file" ]] || fail "$file is left after apt-get remove"
done

finish "apt-get installed ${#files[@]} files, both programs ran from /usr/bin, and apt-get remove took them all"
