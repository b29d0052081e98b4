#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what Kelvane needs on Debian 12 (only what is missing), then
# configures and builds into build/. Sourced by run.sh and test.sh; a script
# that needs only some targets names them in kelvane_targets first (the
# default builds everything: programs, tests and benchmarks).
set -euo pipefail

top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${KELVANE_BUILD_DIR:-$top/build}"

source "$top/scripts/packages.sh"
# The build, and what the tests use besides: GoogleTest, a display server for
# the screen tests, the desktop's file-type tools, gio and pdftotext.
packages=("${kelvane_build_packages[@]}" libgtest-dev xvfb xauth shared-mime-info
          desktop-file-utils libglib2.0-bin poppler-utils)

install_missing "${packages[@]}"
use_ccache

# A fresh tree under CI is built without debug information (the code is the
# same, nobody reads it there, and writing it is a third of the compile
# time), and its test executables unoptimised: they only drive the
# libraries, which keep -O2. A tree configured before keeps its flags.
fresh=()
if [ "${CI:-}" = "true" ] && [ ! -f "$build/CMakeCache.txt" ]; then
  fresh=("-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG" -DKELVANE_TEST_COMPILE_OPTIONS=-O0)
fi
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${fresh[@]}" >/dev/null
cmake --build "$build" --parallel "$(nproc)" ${kelvane_targets:+--target "${kelvane_targets[@]}"}
