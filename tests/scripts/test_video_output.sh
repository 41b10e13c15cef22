#!/usr/bin/env bash
# The video output the viewer takes on a display where GL is drawn on the CPU (Xvfb, as in
# virtual machines and remote desktops): by itself the X server's own output, with no GL driver
# loaded; the GL output when [Viewer] VideoOutput says gl; and for a value it does not know, one
# line naming it, and the display's choice. Each shows the picture. Skips, saying why, where a
# tool is missing.
source "$(dirname "$0")/viewer-script.sh"

if [ -z "${DISPLAY:-}" ]; then
    for tool in Xvfb ffmpeg xdotool import convert; do
        command -v "$tool" >/dev/null || skip "$tool is not installed"
    done
    exec "$(cd "$(dirname "$0")/../.." && pwd)/scripts/with-xvfb.sh" bash "$0" "$rudo"
fi

recording=$work/rec.asf
make_recording "$recording" 30

# Whether the process has Mesa's GL driver mapped.
gl_driver_loaded() { grep -q -E 'swrast|gallium|_dri\.so' "/proc/$1/maps"; }

# view VALUE EXPECTED: starts the viewer with VideoOutput=VALUE (none for no entry) and checks
# that it shows the picture with the GL driver loaded or not (EXPECTED gl or x11).
view() {
    local value=$1 expected=$2 config=$work/config-$1
    mkdir -p "$config/Quellin"
    [ "$value" = none ] || printf '[Viewer]\nVideoOutput=%s\n' "$value" >"$config/Quellin/rudo.ini"
    XDG_CONFIG_HOME=$config "$rudo" "$recording" >"$work/viewer.out" 2>"$work/viewer.err" &
    local viewer=$!
    pids+=("$viewer")
    local window=
    for _ in $(seq 300); do
        window=$(xdotool search --name '^RUDO - rec\.asf$' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
        kill -0 "$viewer" 2>/dev/null || fail "$value: the viewer ended: $(tail -n 5 "$work/viewer.err")"
        sleep 0.1
    done
    [ -n "$window" ] || fail "$value: the recording was not opened within 30 s"
    local colours=0
    for _ in $(seq 20); do
        sleep 0.5
        import -window "$window" "$work/shot.png" 2>/dev/null || continue
        colours=$(convert "$work/shot.png" -gravity center -crop 50%x50%+0+0 +repage \
                      -format %k info:)
        [ "$colours" -gt 50 ] && break
    done
    [ "$colours" -gt 50 ] || fail "$value: no picture in the window ($colours colours)"
    if gl_driver_loaded "$viewer"; then loaded=gl; else loaded=x11; fi
    [ "$loaded" = "$expected" ] ||
        fail "$value: drawn with $loaded, not $expected: $(grep -o -E '[^ ]*(swrast|gallium|_dri\.so)[^ ]*' "/proc/$viewer/maps" | sort -u)"
    kill "$viewer"
    wait "$viewer" 2>/dev/null || true
    echo "ok: VideoOutput=$value: $expected, $colours colours in the picture"
}

view none x11
view auto x11
view gl gl
view X11 x11
view vulkan x11
told=$(grep -c 'VideoOutput=vulkan .* is none of auto, gl and x11' "$work/viewer.err" || true)
[ "$told" -eq 1 ] || fail "vulkan: said $told times that the value is unknown: $(cat "$work/viewer.err")"
echo "PASS"
