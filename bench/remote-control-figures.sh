#!/usr/bin/env bash
# The CPU of the viewer while it plays, with the remote control on a session bus of its own
# and with no session bus at all, which leaves the remote control off (and every other use of
# D-Bus too, so the ratio is at most the remote control's cost). Rounds alternate, so that a
# load from elsewhere falls on both sides. Prints "name: value unit" lines.
# Usage: bench/remote-control-figures.sh BUILD_DIR WORK_DIR
set -euo pipefail
build=$1
work=$2
rudo="$build/src/rudo"
rounds=3
seconds=30

source "$(dirname "$0")/common.sh"
recording=$(bench_recording "$work")

# CPU ticks (user + system) the viewer uses while it plays for $seconds, after its start.
# A fresh settings folder each time: a remembered position would bring up the resume question.
playing_ticks() {
    local config viewer before after
    config=$(mktemp -d "$work/remote-config.XXXXXX")
    XDG_CONFIG_HOME="$config" QT_QPA_PLATFORM=offscreen "$rudo" "$recording" >/dev/null 2>&1 &
    viewer=$!
    sleep 3
    if [ "$1" = on ] && ! dbus-send --session --print-reply --dest=org.freedesktop.DBus \
        /org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner \
        string:org.mpris.MediaPlayer2.rudo | grep -q "boolean true"; then
        echo "the remote control is not on the bus" >&2
        kill "$viewer"
        exit 1
    fi
    before=$(cpu_ticks "$viewer")
    sleep "$seconds"
    after=$(cpu_ticks "$viewer")
    kill "$viewer"
    wait "$viewer" 2>/dev/null || true
    echo $((after - before))
}
export -f playing_ticks cpu_ticks
export rudo work recording seconds

on=0
off=0
for _ in $(seq "$rounds"); do
    on=$((on + $(dbus-run-session -- bash -c 'playing_ticks on' 2> >(grep -v 'fd limit' >&2))))
    off=$((off + $(env DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent bash -c 'playing_ticks off')))
done
awk -v on="$on" -v off="$off" -v hz="$(getconf CLK_TCK)" -v s=$((rounds * seconds)) 'BEGIN {
    printf "play_cpu_remote_control_on: %.2f %% of a core\n", 100 * on / hz / s
    printf "play_cpu_remote_control_off: %.2f %% of a core\n", 100 * off / hz / s
    printf "play_cpu_ratio_remote_control_on_to_off: %.3f x\n", on / off
}'
