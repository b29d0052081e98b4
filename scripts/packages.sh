#!/usr/bin/env bash
# What Kelvane needs from Debian 12, and one way to install what is missing
# (with sudo when not run as root, never asking anything). Sourced by the
# other scripts.

# What a build of the programs needs.
kelvane_build_packages=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev
                        libeigen3-dev nlohmann-json3-dev qt6-svg-dev
                        # CHOLMOD factorises the stiffness equations; a dense factor
                        # (a lattice) goes through BLAS, for which OpenBLAS (one
                        # thread) is several times faster than the reference one.
                        libsuitesparse-dev libopenblas0-serial
                        # Spectra (header only) finds the lowest buckling load factors.
                        libspectra-dev
                        # Qt's SVG plugins draw the icons, at build time and in the programs.
                        libqt6svg6)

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
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
}
