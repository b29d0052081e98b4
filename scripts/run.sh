#!/usr/bin/env bash
# Sets up, builds and starts Kelvane on a bundled example model.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
model="${1:-$top/examples/roof-truss.kvn}"
if [ -x "$build/bin/kelvane" ]; then
  exec "$build/bin/kelvane" "$model"
else
  exec "$build/bin/kelvane-solve" "$model"
fi
