#!/usr/bin/env bash
# Makes the README's screenshot: the viewer playing a recording in a virtual X server.
# Usage: scripts/screenshot.sh [OUTPUT.png]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$here/docs/screenshot.png}
viewer="$here/build/src/rudo"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

ffmpeg -loglevel error -f lavfi -i testsrc=size=640x360:rate=25 \
    -f lavfi -i sine=frequency=440:sample_rate=44100 -t 60 -c:v wmv2 -b:v 1500k \
    -c:a wmav2 -b:a 64k -ac 2 "$work/show 1.asf"

XDG_CONFIG_HOME="$work/config" xvfb-run -a -s "-screen 0 800x600x24" bash -c '
    "$1" "$2" >/dev/null 2>&1 &
    viewer=$!
    sleep 9
    import -window root "$3"
    kill "$viewer"
    wait "$viewer" 2>/dev/null || true
' _ "$viewer" "$work/show 1.asf" "$work/screen.png"
# The window opens at (100, 100) with its designed size; no window manager draws a frame.
convert "$work/screen.png" -crop 535x489+100+100 +repage "$out"
echo "$out"
