#!/usr/bin/env bash
# Builds the Debian package of Kelvane: the programs alone, in the build type
# the suite tests (RelWithDebInfo, stripped by CPack), in build-package/,
# packed into build-package/kelvane_<version>_<arch>.deb.
#   bash scripts/package.sh
#   sudo apt-get install ./build-package/kelvane_*.deb
set -euo pipefail

top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${KELVANE_PACKAGE_DIR:-$top/build-package}"

# What a build needs, and what CPack's dependency search runs (dpkg-shlibdeps
# from dpkg-dev, and file).
source "$top/scripts/packages.sh"
packages=("${kelvane_build_packages[@]}" dpkg-dev file)
install_missing "${packages[@]}"

cmake -S "$top" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
  -DKELVANE_BUILD_TESTS=OFF -DKELVANE_BUILD_BENCH=OFF >/dev/null
cmake --build "$out" --parallel "$(nproc)"
(cd "$out" && cpack -G DEB)
ls "$out"/kelvane_*.deb
