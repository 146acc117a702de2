#!/usr/bin/env bash
# The Debian package as dpkg sees it, extracted without root by dpkg-deb -x: every file and
# folder under /usr with its mode, all owned by root, and nothing else; the same files as
# `cmake --install --strip` of the same build, byte for byte; its control fields filled in,
# with the project's version and a dependency on the package of every library the programs and
# the picture module link (as dpkg-shlibdeps finds them, none listed by hand).
# Usage: DebianPackageHoldsTheInstall.sh PACKAGE.deb PATH-TO-cmake BUILD-DIR PROJECT-VERSION
set -uo pipefail
deb=$1 cmake=$2 build=$3 version=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/Verdict.sh"

# Every entry of the package, with the mode it must have.
expected_entries() {
  cat <<'LIST'
drwxr-xr-x usr
drwxr-xr-x usr/bin
-rwxr-xr-x usr/bin/delaunay-cli
-rwxr-xr-x usr/bin/delaunay-demo
drwxr-xr-x usr/lib
drwxr-xr-x usr/lib/delaunay-demo
drwxr-xr-x usr/lib/delaunay-demo/modules
-rw-r--r-- usr/lib/delaunay-demo/modules/delaunay-picture.so
drwxr-xr-x usr/share
drwxr-xr-x usr/share/applications
-rw-r--r-- usr/share/applications/delaunay-demo.desktop
drwxr-xr-x usr/share/doc
drwxr-xr-x usr/share/doc/delaunay-demo
-rw-r--r-- usr/share/doc/delaunay-demo/README.md
-rw-r--r-- usr/share/doc/delaunay-demo/changelog.gz
-rw-r--r-- usr/share/doc/delaunay-demo/copyright
drwxr-xr-x usr/share/doc/delaunay-demo/docs
-rw-r--r-- usr/share/doc/delaunay-demo/docs/design.md
-rw-r--r-- usr/share/doc/delaunay-demo/docs/screenshot.png
-rw-r--r-- usr/share/doc/delaunay-demo/docs/web-screenshot.png
drwxr-xr-x usr/share/icons
drwxr-xr-x usr/share/icons/hicolor
drwxr-xr-x usr/share/icons/hicolor/scalable
drwxr-xr-x usr/share/icons/hicolor/scalable/apps
-rw-r--r-- usr/share/icons/hicolor/scalable/apps/delaunay-demo.svg
drwxr-xr-x usr/share/man
drwxr-xr-x usr/share/man/man1
-rw-r--r-- usr/share/man/man1/delaunay-cli.1.gz
-rw-r--r-- usr/share/man/man1/delaunay-demo.1.gz
drwxr-xr-x usr/share/metainfo
-rw-r--r-- usr/share/metainfo/org.example.delaunay_demo.metainfo.xml
LIST
}

# The modes as stored, and as extracted (no umask taken off, so that they are the stored ones).
umask 000
dpkg-deb -x "$deb" "$work/root" || fail "dpkg-deb -x"
diff <(expected_entries) <(cd "$work/root" && find . -mindepth 1 -printf '%M %P\n' | sort -k2) \
  >"$work/diff" || fail "the extracted files and modes differ from the expected (< expected, > extracted):
$(cat "$work/diff")"
owners=$(dpkg-deb -c "$deb" | awk '$2 != "root/root" { print $2, $6 }')
[[ -z "$owners" ]] || fail "entries not owned by root: $owners"

# The same files as the install rules give, under /usr.
umask 022
"$cmake" --install "$build" --strip --prefix "$work/install/usr" >/dev/null 2>&1 || fail "cmake --install"
diff -r "$work/install" "$work/root" >"$work/diff" ||
  fail "the package differs from cmake --install --strip: $(cat "$work/diff")"

# field NAME: the control field NAME.
field() { dpkg-deb -f "$deb" "$1"; }
[[ "$(field Package)" == delaunay-demo ]] || fail "Package: $(field Package)"
[[ "$(field Version)" == "$version" ]] || fail "Version: $(field Version), expected $version"
[[ "$(field Architecture)" == "$(dpkg --print-architecture)" ]] || fail "Architecture: $(field Architecture)"
[[ "$(field Section)" == math ]] || fail "Section: $(field Section)"
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^@\>]+\>$ ]] || fail "Maintainer: $(field Maintainer)"
description=$(field Description)
[[ $(wc -l <<<"$description") -ge 3 ]] || fail "the description has no long part: $description"

# The packages of the libraries the programs and the picture module link, each a dependency
# (versioned where the library's shlibs file gives a version; libxcb1's gives none).
depends=$(field Depends)
# owner PATH: the package that holds the file PATH, by its own name or, where /lib is a link to
# /usr/lib, by the name of the file it is.
owner() { { dpkg -S "$1" || dpkg -S "$(realpath "$1")"; } 2>/dev/null | head -n1 | cut -d: -f1; }
for program in bin/delaunay-cli bin/delaunay-demo lib/delaunay-demo/modules/delaunay-picture.so; do
  loaded=$(ldd "$work/root/usr/$program")
  for library in $(readelf -d "$work/root/usr/$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    path=$(awk -v name="$library" '$1 == name && $2 == "=>" { print $3 }' <<<"$loaded")
    owner=$(owner "$path")
    [[ -n "$owner" ]] || { fail "$program links $library, which no package holds"; continue; }
    [[ ", $depends," == *", $owner (>= "* || ", $depends," == *", $owner,"* ]] ||
      fail "$program links $library of $owner, which Depends does not name: $depends"
  done
done

finish "$(expected_entries | wc -l) entries with their modes, owned by root, equal to the install; control fields and Depends: $depends"
