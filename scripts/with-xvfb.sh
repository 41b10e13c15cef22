#!/usr/bin/env bash
# Runs a command under an X server and a runtime folder of its own, so that tests can run side
# by side. Xvfb picks the free display itself (-displayfd): xvfb-run -a looks for one first and
# then starts the server, and two started at once can take the same display.
# Usage: scripts/with-xvfb.sh COMMAND [ARGUMENTS...]; exits with the command's status. The
# command finds the server's process in XVFB_PID, for a test that ends the server itself.
set -euo pipefail
runtime=$(mktemp -d "${TMPDIR:-/tmp}/rudo-xvfb-XXXXXX")
server=
cleanup() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
    fi
    rm -rf "$runtime"
}
trap cleanup EXIT

mkfifo "$runtime/display"
# -noreset: a server that resets when its last client leaves drops the next one's connection.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset \
    3>"$runtime/display" 2>"$runtime/xvfb.log" &
server=$!
display=
read -r -t 30 display <"$runtime/display" || true
if [ -z "$display" ]; then
    echo "Xvfb did not start: $(cat "$runtime/xvfb.log")" >&2
    exit 1
fi

status=0
DISPLAY=:$display XDG_RUNTIME_DIR=$runtime XVFB_PID=$server "$@" || status=$?
exit "$status"
