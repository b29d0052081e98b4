#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package of Kelvane: the programs alone, in the build type
# the suite tests (RelWithDebInfo), with the hardening flags Debian builds
# use (dpkg-buildflags with hardening=+all: stack protector, fortify, full
# RELRO with -z now, PIE), stripped as dh_strip does, in build-package/,
# packed into build-package/kelvane_<version>_<arch>.deb and checked with
# lintian when it is installed.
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
use_ccache

# Debian's flags, from the top of the tree so that their file-prefix map
# leaves no build path in the programs. CMake reads no CPPFLAGS: fortify
# goes with the compiler's flags.
cd "$top"
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"

cmake -S "$top" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
  -DKELVANE_BUILD_TESTS=OFF -DKELVANE_BUILD_BENCH=OFF \
  "-DCMAKE_CXX_FLAGS=$cxxflags" "-DCMAKE_EXE_LINKER_FLAGS=$ldflags" \
  "-DCMAKE_SHARED_LINKER_FLAGS=$ldflags" >/dev/null
cmake --build "$out" --parallel "$(nproc)"
(cd "$out" && cpack -G DEB)
deb="$(ls "$out"/kelvane_*.deb)"
echo "$deb"
if command -v lintian >/dev/null; then
  lintian --fail-on error "$deb"
fi
