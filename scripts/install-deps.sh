#!/usr/bin/env bash
# Installs the Debian packages the project needs to build, run and test; returns at once when
# all of them are present. Runs apt-get as root, or through sudo.
set -euo pipefail

packages=(
  cmake ninja-build g++ make pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev
  libcgal-dev libmpfr-dev
  g++-aarch64-linux-gnu libc6-arm64-cross qemu-user googletest
  clang libclang-rt-14-dev
  xvfb xdotool imagemagick x11-utils
)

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
