#!/usr/bin/env bash
# Fails, naming each file, when a C++ source of the project differs from what .clang-format
# makes of it; `scripts/check-format.sh --fix` formats them in place.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h' | grep -v '/node_modules/')
if [[ "${1:-}" == --fix ]]; then
  clang-format -i "${files[@]}"
  exit 0
fi
differing=()
for file in "${files[@]}"; do
  clang-format --dry-run --Werror "$file" >/dev/null 2>&1 || differing+=("$file")
done
if ((${#differing[@]})); then
  printf 'not formatted as .clang-format says: %s\n' "${differing[@]}" >&2
  echo "run scripts/check-format.sh --fix" >&2
  exit 1
fi
echo "format: ${#files[@]} files as .clang-format says"
