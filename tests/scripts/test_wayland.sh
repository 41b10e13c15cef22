#!/usr/bin/env bash
# The viewer in a Wayland session, under a real compositor (weston's headless back end with
# XWayland): the picture plays inside the viewer's window, which is an X window, and no window
# of the player's own appears. A platform the user chooses is respected and the viewer says
# once that the picture cannot be inside. Skips, saying why, where weston cannot run.
source "$(dirname "$0")/viewer-script.sh"

for tool in weston Xwayland xwininfo import convert compare ffmpeg; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done
# Without Qt's Wayland plugin Qt could not put the window on Wayland: nothing would be shown.
compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-*.so" >/dev/null ||
    skip "Qt's Wayland platform plugin (qt6-wayland) is not installed"

runtime=$work/runtime
mkdir -m 700 "$runtime"
socket=rudo-test-$$
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --xwayland --socket="$socket" \
    --width=1024 --height=768 >"$work/weston.log" 2>&1 &
pids+=($!)
display=
for _ in $(seq 150); do
    display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/weston.log")
    [ -n "$display" ] && break
    kill -0 "${pids[0]}" 2>/dev/null || break
    sleep 0.1
done
[ -n "$display" ] || skip "weston did not start with XWayland: $(tail -n 5 "$work/weston.log")"
# weston starts XWayland for its first client.
for _ in $(seq 100); do
    xwininfo -display "$display" -root >/dev/null 2>&1 && break
    sleep 0.1
done
xwininfo -display "$display" -root >/dev/null 2>&1 ||
    skip "XWayland on $display did not answer: $(tail -n 5 "$work/weston.log")"

recording=$work/wayland.asf
make_recording "$recording" 30

# Starts the viewer in the Wayland session; extra arguments go before it as environment.
start_viewer() {
    local config=$work/config-$1
    shift
    mkdir -p "$config"
    env -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE XDG_RUNTIME_DIR="$runtime" \
        WAYLAND_DISPLAY="$socket" DISPLAY="$display" XDG_CONFIG_HOME="$config" "$@" \
        "$rudo" "$recording" >"$work/viewer.out" 2>"$work/viewer.err" &
    pids+=($!)
    viewer=$!
}

stop_viewer() {
    kill "$viewer" 2>/dev/null || true
    wait "$viewer" 2>/dev/null || true
}

x_windows() { xwininfo -display "$display" -root -tree; }

# The id of the X window titled "RUDO - wayland.asf", once the file is open.
viewer_window() {
    x_windows | sed -n 's/^ *\(0x[0-9a-f]*\) "RUDO - wayland\.asf".*/\1/p' | head -n 1
}

# Of the middle of the window (inside the video area), the share of pixels, in percent, that
# are neither the blue of the video panel nor the black of the empty video widget.
picture_share() {
    local shot=$1
    convert "$shot" -gravity center -crop 60%x50%+0+0 +repage -format %c histogram:info:- |
        awk '{
            count = $1 + 0
            match($0, /\( *[0-9.]+, *[0-9.]+, *[0-9.]+/)
            split(substr($0, RSTART + 1, RLENGTH - 1), c, ",")
            r = c[1] + 0; g = c[2] + 0; b = c[3] + 0
            total += count
            if (!(r < 40 && g < 40 && (b < 40 || b > 215))) picture += count
        } END { if (total) printf "%d\n", 100 * picture / total; else print 0 }'
}

# The window in a Wayland session with no platform chosen: an X window holding the picture.
start_viewer default
started=$SECONDS
window=
for _ in $(seq 200); do
    window=$(viewer_window)
    [ -n "$window" ] && break
    kill -0 "$viewer" 2>/dev/null || break
    sleep 0.1
done
[ -n "$window" ] ||
    fail "no X window of the viewer: $(x_windows | grep -c '"RUDO') titled RUDO; $(cat "$work/viewer.err")"
share=0
for _ in $(seq 30); do
    # A screenshot of the window itself: XWayland's root window holds no picture to read.
    import -display "$display" -window "$window" "$work/first.png" 2>/dev/null || true
    [ -f "$work/first.png" ] && share=$(picture_share "$work/first.png")
    [ "$share" -ge 30 ] && break
    sleep 0.5
done
sleep 1.5
import -display "$display" -window "$window" "$work/second.png" ||
    fail "no screenshot of the viewer's window"
second_share=$(picture_share "$work/second.png")
moved=$(compare -metric AE -fuzz 5% "$work/first.png" "$work/second.png" null: 2>&1 || true)
echo "picture in the video area: ${share}% then ${second_share}% of the middle;" \
     "$moved pixels changed in 1.5 s; $((SECONDS - started)) s after start"
[ "$share" -ge 30 ] && [ "$second_share" -ge 30 ] || fail "the video area shows no picture"
[ "${moved%%.*}" -gt 100 ] || fail "the picture does not move"
if x_windows | grep -q '"VLC media player"'; then
    fail "the player opened a window of its own"
fi
if grep -q 'cannot be shown inside' "$work/viewer.err"; then
    fail "warned although the picture is inside: $(cat "$work/viewer.err")"
fi
stop_viewer

# The window on Wayland: the viewer says once that the picture cannot be inside, and runs on.
expect_wayland_window() {
    local what=$1
    for _ in $(seq 200); do
        grep -q 'cannot be shown inside' "$work/viewer.err" && break
        kill -0 "$viewer" 2>/dev/null || break
        sleep 0.1
    done
    sleep 3 # the file is open by then, and a second message would have come
    local warnings
    warnings=$(grep -c 'cannot be shown inside' "$work/viewer.err" || true)
    [ "$warnings" -eq 1 ] || fail "$what: said $warnings times that the picture cannot be inside"
    grep -q '"wayland" platform' "$work/viewer.err" || fail "$what: the warning names no platform"
    if x_windows | grep -q '"RUDO'; then
        fail "$what: the window is an X window"
    fi
    kill -0 "$viewer" 2>/dev/null || fail "$what: the viewer ended"
    # With no output that can draw, libvlc must not try them all again for every picture.
    local retries
    retries=$(grep -c 'vout display error' "$work/viewer.err" || true)
    [ "$retries" -le 10 ] || fail "$what: the player tried its video outputs $retries times"
    stop_viewer
}

# A platform the user chose is respected.
start_viewer chosen QT_QPA_PLATFORM=wayland
expect_wayland_window "QT_QPA_PLATFORM=wayland"

# An X display that does not answer: Qt falls back to Wayland.
dead=90
while [ -e "/tmp/.X11-unix/X$dead" ] || [ -e "/tmp/.X$dead-lock" ]; do dead=$((dead + 1)); done
start_viewer dead DISPLAY=":$dead"
expect_wayland_window "DISPLAY=:$dead answering nobody"
echo "wayland: all checks passed in $SECONDS s"
