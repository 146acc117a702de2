#!/usr/bin/env bash
# Installs the Debian packages the project needs; returns at once when all of them are present.
# Runs apt-get as root, or through sudo.
#   scripts/install-deps.sh           everything: build, run, test, benchmark and fuzz
#   scripts/install-deps.sh program   only what the two programs need to be built and run
#   scripts/install-deps.sh package   that, and what their Debian package needs to be made and
#                                     checked (dpkg-shlibdeps, file for CPack, appstreamcli,
#                                     lintian)
#   scripts/install-deps.sh web       only what the page for a browser needs to be built
#                                     (emscripten, whose optimiser needs Debian's acorn)
#   scripts/install-deps.sh web-tests what the page's test adds: Chromium, and npm unless Node
#                                     came with one
set -euo pipefail

# make for a bare configure, whose generator is Unix Makefiles; the presets use Ninja.
program=(
  cmake ninja-build make g++ pkg-config
  qt6-base-dev libxcb-xinput-dev
  help2man
)
package=(
  "${program[@]}"
  dpkg-dev file
  appstream lintian
)
web=(
  emscripten node-acorn
)
web_tests=(
  chromium
)
command -v npm >/dev/null || web_tests+=(npm)
everything=(
  "${package[@]}"
  "${web[@]}"
  "${web_tests[@]}"
  libgtest-dev libgmock-dev libbenchmark-dev
  libcgal-dev libmpfr-dev
  g++-aarch64-linux-gnu libc6-arm64-cross qemu-user googletest
  clang libclang-rt-14-dev clang-format
  xvfb xdotool imagemagick x11-utils openbox
  desktop-file-utils
  libxml2-utils librsvg2-bin
  groff-base
)

case "${1:-all}" in
  program) packages=("${program[@]}") ;;
  package) packages=("${package[@]}") ;;
  web) packages=("${web[@]}") ;;
  web-tests) packages=("${web_tests[@]}") ;;
  all) packages=("${everything[@]}") ;;
  *) echo "usage: $0 [program|package|web|web-tests]" >&2; exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
[[ $(id -u) -eq 0 ]] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
