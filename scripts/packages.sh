#!/usr/bin/env bash
# What Kelvane needs from Debian 12, and one way to install what is missing
# (with sudo when not run as root, never asking anything). Sourced by the
# other scripts.

# What a build of the programs needs.
kelvane_build_packages=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev
                        libeigen3-dev qt6-svg-dev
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
