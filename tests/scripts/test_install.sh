#!/usr/bin/env bash
# Installs into a temporary prefix and checks what a desktop needs: the program, its help
# page, a valid desktop entry and the icon; and that --help and --version need no display.
set -euo pipefail
built=$1
build=$(cd "$(dirname "$built")/.." && pwd)
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/rudo share/doc/rudo/rudo.html share/applications/rudo.desktop \
            share/icons/hicolor/scalable/apps/rudo.svg; do
    [ -f "$prefix/$file" ] || fail "$file not installed"
done
[ -x "$prefix/bin/rudo" ] || fail "bin/rudo is not executable"
desktop-file-validate "$prefix/share/applications/rudo.desktop" || fail "desktop entry invalid"
grep -qx 'Exec=rudo %f' "$prefix/share/applications/rudo.desktop" || fail "Exec line"
grep -qx 'Categories=AudioVideo;Video;Player;' "$prefix/share/applications/rudo.desktop" ||
    fail "categories"

# No display at all: these must answer without opening a window.
version=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$prefix/bin/rudo" --version)
project_version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ "$version" = "rudo $project_version" ] || fail "--version printed '$version'"
help=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$prefix/bin/rudo" --help)
grep -q -- '--version' <<<"$help" || fail "--help does not list --version"
grep -q 'file' <<<"$help" || fail "--help does not name the file argument"
! grep -q -- '--help-all' <<<"$help" || fail "--help lists --help-all, which starts the viewer"
echo "install: all checks passed"
