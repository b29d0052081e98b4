#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What Kelvane needs from Debian 12, and one way to install what is missing
# (with sudo when not run as root, never asking anything). Sourced by the
# other scripts.

# What a build of the programs needs; ccache lets the several build trees of
# one CI run share the objects they compile alike.
kelvane_build_packages=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev
                        libeigen3-dev nlohmann-json3-dev qt6-svg-dev ccache
                        # CHOLMOD factorises the stiffness equations; a dense factor
                        # (a lattice) goes through BLAS, for which OpenBLAS (one
                        # thread) is several times faster than the reference one.
                        libsuitesparse-dev libopenblas0-serial
                        # Spectra (header only) finds the lowest buckling load factors.
                        libspectra-dev
                        # dxflib assembles the entities of an imported DXF drawing.
                        libdxflib-dev
                        # Qt's SVG plugins draw the icons, at build time and in the programs.
                        libqt6svg6)

# Seconds to wait for the package manager when another installation holds
# its lock, instead of failing at once (status 100).
kelvane_apt_lock_wait=900

# install_missing PACKAGE...: installs those of the packages that are not installed.
install_missing() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -gt 0 ] || return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  local wait=(-o "DPkg::Lock::Timeout=$kelvane_apt_lock_wait")
  $sudo apt-get "${wait[@]}" update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get "${wait[@]}" install -y -qq --no-install-recommends \
    "${missing[@]}" </dev/null
}

# use_ccache: build trees configured from here on compile through ccache,
# when it is installed. The trees of one checkout differ only in their own
# folder, which the debug information names; leaving it out of ccache's
# hash lets them share objects.
use_ccache() {
  command -v ccache >/dev/null || return 0
  export CMAKE_CXX_COMPILER_LAUNCHER="${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}"
  export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"
}
