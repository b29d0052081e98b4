#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Lists the C++ files of the tree that differ from the committed
# .clang-format, and fails when there is any. Changes nothing.
#   bash scripts/check-format.sh [FOLDER]    (default: this repository)
set -euo pipefail

top="$(cd "${1:-$(dirname "${BASH_SOURCE[0]}")/..}" && pwd)"
format="$(command -v clang-format-14 || command -v clang-format || true)"
if [ -z "$format" ]; then
  echo "check-format: clang-format is not installed" >&2
  exit 2
fi

cd "$top"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h' '*.hpp' '*.cc')
else
  mapfile -t files < <(find . -path ./build\* -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sed 's|^\./||' | sort)
fi

# One clang-format per file, as many at a time as there are cores; each
# prints the name of a file it would change.
mapfile -t unformatted < <(
  for f in "${files[@]}"; do [ -f "$f" ] && printf '%s\0' "$f"; done |
    FORMAT="$format" xargs -0 -r -n 8 -P "$(nproc)" sh -c \
      'for f; do "$FORMAT" --style=file "$f" | cmp -s - "$f" || printf "%s\n" "$f"; done' sh |
    sort)

if [ ${#unformatted[@]} -gt 0 ]; then
  printf '%s\n' "${unformatted[@]}"
  echo "check-format: ${#unformatted[@]} of ${#files[@]} files differ from .clang-format" >&2
  exit 1
fi
echo "check-format: all ${#files[@]} files follow .clang-format"
