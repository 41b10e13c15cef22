#!/usr/bin/env bash
# Builds the viewer and starts it on FILE; with no FILE, on a simulated recording that is
# still being written.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/scripts/ensure-packages.sh" run
"$here/scripts/build.sh" "$here/build" --target rudo
viewer="$here/build/src/rudo"

if [ $# -gt 0 ]; then
    exec "$viewer" "$1"
fi

demo=$(mktemp -d)
recorder_pid=
cleanup() {
    [ -n "$recorder_pid" ] && kill "$recorder_pid" 2>/dev/null && wait "$recorder_pid" 2>/dev/null
    rm -rf "$demo"
}
trap cleanup EXIT
coproc RECORDER { exec "$here/scripts/simulate-recorder.sh" "$demo" 3 20; }
recorder_pid=$RECORDER_PID
read -r growing <&"${RECORDER[0]}"
echo "Demo recording in $demo, watching $growing"
"$viewer" "$growing"
