#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up, builds what the desktop program needs (Kelvane, the Gantrix its
# toolbar starts and kelvane-solve; not the tests or the benchmarks) and
# starts Kelvane on a bundled example model.
set -euo pipefail
kelvane_targets=(kelvane gantrix kelvane-solve)
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
model="${1:-$top/examples/roof-truss.kvn}"
if [ -x "$build/bin/kelvane" ]; then
  exec "$build/bin/kelvane" "$model"
else
  exec "$build/bin/kelvane-solve" "$model"
fi
