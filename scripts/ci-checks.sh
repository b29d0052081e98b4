#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The checks CI runs after the README's test command (scripts/test.sh runs
# this when CI=true), on the default build that test.sh made:
#   1. the core without Qt (-DKELVANE_BUILD_UI=OFF) builds, and kelvane-solve,
#      the one program built differently there, passes its tests (the rest of
#      that tree is the main build's code, whose tests have just run);
#   2. a clang build with warnings as errors and AddressSanitizer plus
#      UndefinedBehaviorSanitizer builds and passes, any report failing it
#      (the test executables unoptimised: they only drive the libraries, and
#      compile in half the time);
#   3. every C++ file follows the committed .clang-format;
#   4. clang-tidy finds nothing in the C++ files this change touches;
#   5. an installation into a temporary prefix holds valid desktop entries
#      and metainfo, the desktop finds Kelvane for .kvn files there, and the
#      installed program registers nothing per user;
#   6. the fuzz targets build (in a tree of their own, with clang and
#      coverage) and run briefly, two at a time.
# The build trees compile through ccache, so the core-only tree takes the
# main build's objects: it is configured with the main build's flags.
# Runs as root or with sudo, without a display or standard input.
set -euo pipefail

top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$top/scripts/packages.sh"
build="${KELVANE_BUILD_DIR:-$top/build}"
work="${KELVANE_CI_DIR:-$top/build-ci}"
jobs="$(nproc)"

packages=(clang clang-format clang-tidy libclang-rt-14-dev libfuzzer-14-dev lld appstream
          desktop-file-utils xdg-utils shared-mime-info)
install_missing "${packages[@]}"
use_ccache

step() { printf '\n== %s (%s)\n' "$*" "$(date -u +%H:%M:%S)"; }
mkdir -p "$work"

step "Core without Qt"
main_setting() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
cmake -S "$top" -B "$work/core" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVANE_BUILD_UI=OFF \
  -DKELVANE_BUILD_BENCH=OFF \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=$(main_setting CMAKE_CXX_FLAGS_RELWITHDEBINFO)" \
  "-DKELVANE_TEST_COMPILE_OPTIONS=$(main_setting KELVANE_TEST_COMPILE_OPTIONS)" >/dev/null
cmake --build "$work/core" --parallel "$jobs"
(cd "$work/core" && ctest --output-on-failure --parallel "$jobs" -R '^app_' </dev/null)

step "Sanitizers and warnings as errors (clang)"
sanitize="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
CC=clang CXX=clang++ cmake -S "$top" -B "$work/sanitize" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DKELVANE_BUILD_BENCH=OFF \
  "-DCMAKE_CXX_FLAGS=-Werror $sanitize" -DCMAKE_CXX_FLAGS_DEBUG=-O1 \
  -DKELVANE_TEST_COMPILE_OPTIONS=-O0 \
  "-DCMAKE_EXE_LINKER_FLAGS=$sanitize -fuse-ld=lld" >/dev/null
cmake --build "$work/sanitize" --parallel "$jobs"
# Its tests run while the steps below go on: the last of them keeps one core
# busy for a while, and the other has work meanwhile. Their log follows at
# the end.
(
  export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:strict_string_checks=1"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
  cd "$work/sanitize" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$jobs" </dev/null
) >"$work/sanitize-tests.log" 2>&1 &
sanitizer_tests=$!

step "Formatting"
bash "$top/scripts/check-format.sh"

step "clang-tidy on the files this change touches"
bash "$top/scripts/tidy-changes.sh" "$build"

step "Installation"
bash "$top/scripts/check-install.sh" "$build"

step "Fuzzing"
KELVANE_FUZZ_BUILD_DIR="$work/fuzz" bash "$top/scripts/fuzz.sh" 20 </dev/null

step "Sanitizer tests"
if ! wait "$sanitizer_tests"; then
  cat "$work/sanitize-tests.log"
  echo "ci-checks: the sanitizer build's tests failed" >&2
  exit 1
fi
tail -n 3 "$work/sanitize-tests.log"

step "All CI checks passed"
