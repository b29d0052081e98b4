#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up, builds and runs the whole test suite; prints CTest's summary.
# Under CI (CI=true) the further checks of scripts/ci-checks.sh follow.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" </dev/null
if [ "${CI:-}" = "true" ]; then
  bash "$top/scripts/ci-checks.sh"
fi
