#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs a build into a temporary prefix and checks what a desktop sees
# there: valid desktop entries and metainfo, the icons, the man page, Kelvane
# as the default program for .kvn files, and an installed Kelvane that
# registers nothing per user (the build folder's one does).
#   bash scripts/check-install.sh [BUILD]    (default: build/)
set -euo pipefail

top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$top/build}" && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
prefix="$tmp/prefix"
fail() { echo "check-install: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" || { cat "$tmp/install.log"; fail "install failed"; }
share="$prefix/share"

for f in bin/kelvane bin/gantrix bin/kelvane-solve share/man/man1/kelvane-solve.1.gz \
         share/man/man1/kelvane.1.gz share/man/man1/gantrix.1.gz \
         share/mime/packages/kelvane.xml share/metainfo/org.kelvane.Kelvane.metainfo.xml \
         share/doc/kelvane/copyright share/doc/kelvane/changelog.gz \
         share/applications/org.kelvane.Kelvane.desktop share/applications/org.kelvane.Gantrix.desktop; do
  [ -e "$prefix/$f" ] || fail "$f is not installed"
done
for icon in apps/org.kelvane.Kelvane apps/org.kelvane.Gantrix mimetypes/application-x-kelvane-file; do
  [ -f "$share/icons/hicolor/scalable/$icon.svg" ] || fail "scalable icon $icon is not installed"
  for size in 16 22 24 32 48 64 128 256; do
    [ -f "$share/icons/hicolor/${size}x${size}/$icon.png" ] || fail "icon $icon at $size px is not installed"
  done
done

desktop-file-validate "$share"/applications/*.desktop
appstreamcli validate --no-net "$share"/metainfo/*.xml
zcat "$share/man/man1/kelvane-solve.1.gz" | grep -q '^\.TH KELVANE-SOLVE 1' || fail "the man page is not troff"
grep -q "^Exec=$prefix/bin/kelvane %f$" "$share/applications/org.kelvane.Kelvane.desktop" ||
  fail "the desktop entry does not start the installed program"

export XDG_DATA_HOME="$tmp/home/data" XDG_CONFIG_HOME="$tmp/home/config" XDG_CACHE_HOME="$tmp/home/cache"
export XDG_DATA_DIRS="$share:/usr/share" XDG_RUNTIME_DIR="$tmp/run"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
default="$(xdg-mime query default application/x-kelvane-file)"
[ "$default" = "org.kelvane.Kelvane.desktop" ] || fail "xdg-mime names '$default' for .kvn files"
grep -q 'application/x-kelvane-file:\*\.kvn$' "$share/mime/globs2" || fail "the mime database lacks *.kvn"
grep -q 'application/x-kelvane-project:\*\.kvnp$' "$share/mime/globs2" ||
  fail "the mime database lacks *.kvnp"
default="$(xdg-mime query default application/x-kelvane-project)"
[ "$default" = "org.kelvane.Kelvane.desktop" ] || fail "xdg-mime names '$default' for .kvnp files"
[ -f "$prefix/share/doc/kelvane/manual/project-file.schema.json" ] ||
  fail "the project file's schema is not installed beside the manual"

# A first run (no settings yet) shows the welcome and stays open; it is
# stopped after a few seconds, by which time a registration would be written.
first_run() {
  rm -rf "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" && mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"
  QT_QPA_PLATFORM=offscreen timeout 5 "$1" </dev/null >/dev/null 2>&1 || true
}
first_run "$prefix/bin/kelvane"
[ -z "$(ls -A "$XDG_DATA_HOME")" ] || fail "the installed program registered per user: $(find "$XDG_DATA_HOME")"
first_run "$build/bin/kelvane"
[ -f "$XDG_DATA_HOME/applications/Kelvane.File.desktop" ] || fail "the build folder's program did not register"
echo "check-install: the installation is complete and valid"
