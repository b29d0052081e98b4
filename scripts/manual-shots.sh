#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the manual's figures afresh from the program's own windows (without a
# screen) into docs/manual/images, then rebuilds so the program carries them.
# Run it after changing a window; commit the PNGs that change.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
images="$top/docs/manual/images"
mkdir -p "$images"
rm -f "$images"/*.png
QT_QPA_PLATFORM=offscreen "$build/bin/manual-shots" "$images" "$top/examples"
cmake --build "$build" --parallel "$(nproc)"
