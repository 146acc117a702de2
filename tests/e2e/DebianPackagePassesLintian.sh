#!/usr/bin/env bash
# lintian, Debian's package checker, finds no error and no warning in the package (its
# informational tags are printed, not counted).
# Usage: DebianPackagePassesLintian.sh PACKAGE.deb
set -uo pipefail
deb=$1
# lintian warns on stderr that it runs as root, which CI does; that is no finding.
tags=$(lintian --display-info --fail-on error,warning "$deb" 2>/dev/null)
status=$?
[[ -z "$tags" ]] || echo "$tags"
if [[ $status -ne 0 ]]; then
  echo "FAIL: lintian (status $status) found errors or warnings" >&2
  exit 1
fi
echo "PASS: lintian finds no error or warning in $(basename "$deb")"
