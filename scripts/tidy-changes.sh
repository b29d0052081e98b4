#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs clang-tidy (the committed .clang-tidy, every warning an error) on the
# C++ files a change touches: those that differ from the merge base with
# main, or, where there is no main to compare with, those of the last commit.
# A changed header is checked through the source file of the same name.
#   bash scripts/tidy-changes.sh [BUILD]    (default: build/, which needs
#                                            compile_commands.json)
set -euo pipefail

top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$top/build}" && pwd)"
tidy="$(command -v clang-tidy-14 || command -v clang-tidy || true)"
[ -n "$tidy" ] || { echo "tidy-changes: clang-tidy is not installed" >&2; exit 2; }
[ -f "$build/compile_commands.json" ] || { echo "tidy-changes: no compile_commands.json in $build" >&2; exit 2; }
cd "$top"

base=""
for ref in main origin/main; do
  if git rev-parse -q --verify "$ref^{commit}" >/dev/null; then
    base="$(git merge-base HEAD "$ref")" && break
  fi
done
if [ -z "$base" ] || [ "$base" = "$(git rev-parse HEAD)" ]; then
  base="$(git rev-parse -q --verify HEAD~1 || true)"
fi
[ -n "$base" ] || { echo "tidy-changes: nothing to compare with"; exit 0; }

# The sources that changed, and the sources of the headers that did, as far
# as the build compiles them.
declare -A seen=()
files=()
while IFS= read -r f; do
  case "$f" in
    *.h) f="${f%.h}.cpp" ;;
    *.cpp) ;;
    *) continue ;;
  esac
  [ -f "$f" ] && [ -z "${seen[$f]:-}" ] || continue
  grep -qF "\"file\": \"$top/$f\"" "$build/compile_commands.json" || continue
  seen[$f]=1
  files+=("$f")
done < <(git diff --name-only --diff-filter=d "$base" -- '*.cpp' '*.h')

if [ ${#files[@]} -eq 0 ]; then
  echo "tidy-changes: no C++ source changed since ${base:0:12}"
  exit 0
fi
echo "tidy-changes: ${#files[@]} files changed since ${base:0:12}"
# clang's count of the warnings it saw in the libraries' headers (and did not
# show) is left out of the log.
set +e
printf '%s\0' "${files[@]}" |
  xargs -0 -n 1 -P "${KELVANE_JOBS:-$(nproc)}" "$tidy" -p "$build" --quiet --warnings-as-errors='*' \
    2>&1 | grep -Ev '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$'
status="${PIPESTATUS[1]}"
set -e
[ "$status" -eq 0 ] || { echo "tidy-changes: clang-tidy found faults" >&2; exit 1; }
echo "tidy-changes: clang-tidy is content with them"
