#!/usr/bin/env bash
# Installs the Debian packages the viewer and its tests need, only those missing.
# Usage: scripts/ensure-packages.sh [run|test|bench]
set -euo pipefail

run_packages=(cmake ninja-build g++ pkg-config qt6-base-dev libvlc-dev vlc-plugin-base
              vlc-plugin-video-output ffmpeg)
test_packages=(xvfb xauth clang libclang-rt-14-dev desktop-file-utils vlc-bin imagemagick
               procps time x11-utils dbus-daemon dbus-bin libglib2.0-bin at-spi2-core python3-pyatspi
               gir1.2-atspi-2.0
               python3-gi python3-xlib xdotool
               appstream debootstrap dpkg-dev file man-db groff-base lintian)
# A Wayland compositor with XWayland, and Qt's Wayland plugin, for the test of a Wayland session.
test_packages+=(weston xwayland qt6-wayland)

# The benchmarks' peers, which no test runs.
bench_packages=(mpv)

wanted=("${run_packages[@]}")
case ${1:-run} in
test) wanted+=("${test_packages[@]}") ;;
bench) wanted+=("${test_packages[@]}" "${bench_packages[@]}") ;;
esac

missing=()
for package in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
