#!/usr/bin/env bash
# The display goes away under a playing viewer, as at a logout: its X server ends, alone or
# with a SIGTERM to the viewer right after. The viewer must end within seconds, never hang,
# and keep where the user was and its settings. Skips, saying why, where a tool is missing.
# Each case runs this script again under an X server of its own: with HOW and RECORDING after
# the viewer's path, it is one case.
source "$(dirname "$0")/viewer-script.sh"
how=${2:-}
recording=${3:-$work/rec.asf}

# Its stopping may hang for good once the display is gone; the viewer gives it 5 s.
exit_within=10

# The seconds remembered for the recording, or nothing.
resume_of() {
    sed -n "s|^$recording=\([0-9]*\)\r\?$|\1|p" "$1/Quellin/rudo.ini" 2>/dev/null
}

lose_display() {
    local config=$work/config
    mkdir -p "$config"
    XDG_CONFIG_HOME=$config "$rudo" "$recording" >"$work/viewer.out" 2>"$work/viewer.err" &
    local viewer=$!
    pids+=("$viewer")
    # The caption names the file once it is open; then a few ticks of playing.
    local opened=false
    for _ in $(seq 300); do
        if xdotool search --name '^RUDO - rec\.asf$' >/dev/null 2>&1; then
            opened=true
            break
        fi
        sleep 0.1
    done
    $opened || fail "$how: the recording was not opened within 30 s: $(tail -n 5 "$work/viewer.err")"
    sleep 4
    kill -0 "$viewer" 2>/dev/null || fail "$how: the viewer ended before the display did"
    if grep -q -E 'swrast|gallium|_dri\.so' "/proc/$viewer/maps"; then
        fail "$how: the viewer loaded a GL driver: $(grep -o -E '[^ ]*(swrast|gallium|_dri\.so)[^ ]*' "/proc/$viewer/maps" | sort -u)"
    fi
    kill -TERM "$XVFB_PID"
    [ "$how" = display+SIGTERM ] && kill -TERM "$viewer"

    local ended=false
    for _ in $(seq $((exit_within * 10))); do
        if ! kill -0 "$viewer" 2>/dev/null; then
            ended=true
            break
        fi
        sleep 0.1
    done
    if ! $ended; then
        kill -9 "$viewer"
        fail "$how: the viewer still runs ${exit_within} s after its display went away"
    fi
    local code=0
    wait "$viewer" 2>/dev/null || code=$?

    # Under Xvfb GL is drawn on the CPU, so the viewer draws through the X server alone: the
    # software GL driver, which could crash the program (SIGBUS) as the server ends, is not
    # even loaded.
    [ "$code" -le 128 ] || fail "$how: the viewer was killed by signal $((code - 128))"
    local kept
    kept=$(resume_of "$config")
    [ -n "$kept" ] || fail "$how: no position kept for the recording: $(cat "$config/Quellin/rudo.ini" 2>&1)
the viewer's standard error ended: $(tail -n 8 "$work/viewer.err")"
    [ "$kept" -ge 2 ] || fail "$how: the position kept is $kept s, after about 4 s of playing"
    grep -q '^Width=' "$config/Quellin/rudo.ini" || fail "$how: the window's settings were not saved"
    echo "ok: $how: ended with exit code $code, position $kept s kept"
}

if [ -n "$how" ]; then
    lose_display
    exit 0
fi

for tool in Xvfb ffmpeg xdotool; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done
make_recording "$recording" 60
with_xvfb=$(cd "$(dirname "$0")/../.." && pwd)/scripts/with-xvfb.sh
for how in display display+SIGTERM; do
    "$with_xvfb" bash "$0" "$rudo" "$how" "$recording" || fail "$how: see above"
done
echo "PASS"
