#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets of fuzz/ with clang in a build folder of their
# own and runs each for SECONDS (default 20), two at a time, seeded from the
# example models and fuzz/seeds. The corpora grow in that folder between
# runs. A crash or a failed check in any target ends the script with a
# non-zero status; the input that did it is left in the build folder
# (crash-*, leak-*, timeout-*).
#
#   scripts/fuzz.sh [SECONDS]   (KELVANE_FUZZ_BUILD_DIR: the folder; KELVANE_JOBS: build jobs)
set -euo pipefail

seconds="${1:-20}"
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$top/scripts/packages.sh"
build="${KELVANE_FUZZ_BUILD_DIR:-$top/build-fuzz}"

packages=(g++ cmake ninja-build clang libfuzzer-14-dev libeigen3-dev nlohmann-json3-dev
          libsuitesparse-dev libspectra-dev libdxflib-dev ccache)
install_missing "${packages[@]}"
use_ccache

# Targets and the folders their seeds come from.
declare -A seeds=(
  [fuzz_modelfile]=examples
  [fuzz_projectfile]=fuzz/seeds/projectfile
  [fuzz_gridroundtrip]=examples
  [fuzz_analysis]="examples fuzz/seeds/analysis"
  [fuzz_numbertext]=fuzz/seeds/numbertext
  [fuzz_numberlist]=fuzz/seeds/numberlist
  [fuzz_gridpaste]=fuzz/seeds/gridpaste
  [fuzz_exchange]=fuzz/seeds/exchange
  [fuzz_settingsfile]=fuzz/seeds/settingsfile
  [fuzz_dxf]=fuzz/seeds/dxf
  [fuzz_csv]=fuzz/seeds/csv
)
targets=(fuzz_modelfile fuzz_projectfile fuzz_numbertext fuzz_numberlist fuzz_gridpaste
         fuzz_gridroundtrip fuzz_analysis fuzz_exchange fuzz_settingsfile fuzz_dxf fuzz_csv)

CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKELVANE_BUILD_FUZZ=ON -DKELVANE_BUILD_UI=OFF -DKELVANE_BUILD_TESTS=OFF \
  -DKELVANE_BUILD_BENCH=OFF >/dev/null
# Only the targets: the libraries they need, not the programs.
cmake --build "$build" --parallel "${KELVANE_JOBS:-$(nproc)}" --target "${targets[@]}"

# One target's run; its log stays in the build folder.
run() {
  local target="$1" corpus="$build/corpus/$1"
  mkdir -p "$corpus"
  local folder
  for folder in ${seeds[$target]}; do
    find "$top/$folder" -maxdepth 1 -type f ! -name '*.txt' ! -name '*.cpp' \
      -exec cp -n {} "$corpus/" \;
  done
  if ! (cd "$build" && "$build/bin/$target" -max_total_time="$seconds" -timeout=10 \
          -rss_limit_mb=2048 -print_final_stats=0 "$corpus" >"$build/$target.log" 2>&1); then
    tail -n 40 "$build/$target.log"
    echo "== $target FAILED (log: $build/$target.log)"
    return 1
  fi
  echo "== $target, ${seconds} s: $(tail -n 1 "$build/$target.log")"
}

# Two at a time: a CI machine has two cores, and each target uses one.
status=0
for ((i = 0; i < ${#targets[@]}; i += 2)); do
  pids=()
  for target in "${targets[@]:i:2}"; do
    run "$target" &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do
    wait "$pid" || status=1
  done
done
exit $status
