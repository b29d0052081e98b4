#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang in a build folder of their
# own and runs each for SECONDS (default 20), seeded from the example models
# and fuzz/seeds. The corpora grow in that folder between runs. A crash or a
# failed check in any target ends the script with a non-zero status; the input
# that did it is left in the build folder (crash-*, leak-*, timeout-*).
#
#   scripts/fuzz.sh [SECONDS]   (KELVANE_FUZZ_BUILD_DIR: the folder; KELVANE_JOBS: build jobs)
set -euo pipefail

seconds="${1:-20}"
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$top/scripts/packages.sh"
build="${KELVANE_FUZZ_BUILD_DIR:-$top/build-fuzz}"

packages=(g++ cmake ninja-build clang libfuzzer-14-dev libeigen3-dev nlohmann-json3-dev
          libsuitesparse-dev libspectra-dev)
install_missing "${packages[@]}"

CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKELVANE_BUILD_FUZZ=ON -DKELVANE_BUILD_UI=OFF -DKELVANE_BUILD_TESTS=OFF \
  -DKELVANE_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --parallel "${KELVANE_JOBS:-$(nproc)}"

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
)

status=0
for target in fuzz_modelfile fuzz_projectfile fuzz_numbertext fuzz_numberlist fuzz_gridpaste \
              fuzz_gridroundtrip fuzz_analysis fuzz_exchange fuzz_settingsfile; do
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  for folder in ${seeds[$target]}; do
    find "$top/$folder" -maxdepth 1 -type f ! -name '*.txt' ! -name '*.cpp' \
      -exec cp -n {} "$corpus/" \;
  done
  echo "== $target, ${seconds} s"
  if ! (cd "$build" && "$build/bin/$target" -max_total_time="$seconds" -timeout=10 \
          -rss_limit_mb=2048 -print_final_stats=0 "$corpus" 2>"$build/$target.log"); then
    tail -n 40 "$build/$target.log"
    echo "== $target FAILED (log: $build/$target.log)"
    status=1
  else
    tail -n 1 "$build/$target.log"
  fi
done
exit $status
