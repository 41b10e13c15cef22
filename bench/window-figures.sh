#!/usr/bin/env bash
# Figures of the viewer in a real X window (Xvfb), each next to cvlc, the same engine with its
# own small interface, on the same recording with the same outputs:
#   first_frame_*      launch to the first picture on screen, each on a fresh server, median
#                      of alternating rounds; also less the viewer's designed count-down, and
#                      the viewer's start-up milestones when its start-up trace is there;
#   window_video_*     the size of the video area both play in, made the same;
#   window_play_cpu_*  CPU of both playing at once, over 10 s after a warm-up;
#   window_pause_cpu_* CPU of both paused at once through their MPRIS services, over 10 s;
#   window_peak_rss_*  peak memory of both, read just before they are stopped.
# Prints "name: value unit" lines; what was checked on the way goes to standard error.
# Usage: bench/window-figures.sh BUILD_DIR WORK_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$1
work=$2
rudo="$build/src/rudo"
helper=(/usr/bin/python3 "$here/bench/window_figures.py")
rounds=5
countdown=1 # the viewer's auto-start looks at the file after a one-second count-down
warm_up=3
seconds=10
hz=$(getconf CLK_TCK)

command -v gdbus >/dev/null || { echo "gdbus (libglib2.0-bin) is needed" >&2; exit 1; }

source "$here/bench/common.sh"
recording=$(bench_recording "$work")

# cvlc runs as nobody (VLC refuses root) with a home and a runtime folder of that user's.
home="$work/cvlc-home"
mkdir -p "$home" "$work/window-runtime-cvlc" "$work/window-runtime-rudo"
chown nobody:nogroup "$home" "$work/window-runtime-cvlc"
chmod 700 "$work/window-runtime-cvlc" "$work/window-runtime-rudo"

# Everything started here, so that the script stops it however it ends.
started=()
forget() {
    local kept=() pid
    for pid in "${started[@]}"; do [ "$pid" = "$1" ] || kept+=("$pid"); done
    started=("${kept[@]}")
}
alive() {
    local state
    state=$(ps -o stat= -p "$1" 2>/dev/null) && [ "${state:0:1}" != Z ]
}
# SIGTERM, and SIGKILL after 5 s.
stop() {
    local i
    kill "$1" 2>/dev/null || true
    for i in $(seq 50); do
        alive "$1" || break
        sleep 0.1
    done
    alive "$1" && { kill -KILL "$1" 2>/dev/null || true; }
    wait "$1" 2>/dev/null || true
    forget "$1"
}
stop_all() {
    local pid
    for pid in "${started[@]}"; do stop "$pid"; done
}
trap stop_all EXIT
trap 'exit 1' INT TERM

# Runs a command in the background, so that stopping the script stops it too, and waits.
run_tracked() {
    local pid status=0
    "$@" &
    pid=$!
    started+=("$pid")
    wait "$pid" || status=$?
    forget "$pid"
    return "$status"
}

# A fresh X server; sets $display and $server. -noreset: a server that resets when its last
# client leaves drops the next one's connection.
start_xvfb() {
    local fifo="$work/window-display" number=
    rm -f "$fifo" && mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
        3>"$fifo" 2>"$work/window-xvfb.log" &
    server=$!
    started+=("$server")
    read -r -t 30 number <"$fifo" || true
    rm -f "$fifo"
    [ -n "$number" ] || { echo "Xvfb did not start: $(cat "$work/window-xvfb.log")" >&2; exit 1; }
    display=:$number
}

# One private session bus for both, on a socket nobody may open too: a session bus lets in
# only its own user unless told otherwise.
start_bus() {
    local dir="$work/window-bus"
    mkdir -p "$dir" && chmod 755 "$dir"
    cat >"$dir/bus.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$dir/socket</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
    dbus-daemon --config-file="$dir/bus.conf" --fork --print-address=3 --print-pid=4 \
        3>"$dir/address" 4>"$dir/pid"
    started+=("$(cat "$dir/pid")")
    DBUS_SESSION_BUS_ADDRESS=$(cat "$dir/address")
    export DBUS_SESSION_BUS_ADDRESS
}

# The command lines of both on $display, into $argv, with more environment from the
# arguments; options and the recording follow. A fresh settings folder each time: a remembered
# position would bring up the resume question.
rudo_command() {
    local config
    config=$(mktemp -d "$work/window-config.XXXXXX")
    argv=(env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY DISPLAY="$display"
             XDG_CONFIG_HOME="$config" XDG_RUNTIME_DIR="$work/window-runtime-rudo" "$@" "$rudo")
}
cvlc_command() {
    argv=(setpriv --reuid=nobody --regid=nogroup --clear-groups env -u WAYLAND_DISPLAY
             DISPLAY="$display" HOME="$home" XDG_RUNTIME_DIR="$work/window-runtime-cvlc" "$@"
             cvlc --aout=adummy --no-video-title-show)
}

median() {
    sort -n | awk '{ v[NR] = $1 }
        END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# --- Launch to first frame -------------------------------------------------------------------

# One launch on a fresh server; the helper's lines go to $work/window-launch.NAME.
launch_round() {
    local name=$1
    start_xvfb
    if [ "$name" = rudo ]; then
        rudo_command QT_LOGGING_RULES=rudo.startup.debug=true
    else
        cvlc_command
    fi
    run_tracked "${helper[@]}" first-frame "$display" "$work/window-launch.log" -- \
        "${argv[@]}" "$recording" >>"$work/window-launch.$name"
    stop "$server"
}

launch_figures() {
    local round rudo_s cvlc_s milestone
    rm -f "$work/window-launch.rudo" "$work/window-launch.cvlc"
    for round in $(seq "$rounds"); do
        launch_round rudo
        launch_round cvlc
    done
    rudo_s=$(awk '$1 == "first_frame" { print $2 }' "$work/window-launch.rudo" | median)
    cvlc_s=$(awk '$1 == "first_frame" { print $2 }' "$work/window-launch.cvlc" | median)
    awk -v r="$rudo_s" -v c="$cvlc_s" -v d="$countdown" 'BEGIN {
        printf "first_frame_rudo: %.3f s\n", r
        printf "first_frame_cvlc: %.3f s\n", c
        printf "first_frame_ratio_rudo_to_cvlc: %.2f x\n", r / c
        printf "first_frame_rudo_less_countdown: %.3f s\n", r - d
        printf "first_frame_ratio_rudo_less_countdown_to_cvlc: %.2f x\n", (r - d) / c
    }'
    # The milestones in the order they came, each as its median over the rounds.
    for milestone in $(awk '$1 == "milestone" && !seen[$2]++ { print $2 }' \
        "$work/window-launch.rudo"); do
        awk -v m="$milestone" '$1 == "milestone" && $2 == m { print $3 }' \
            "$work/window-launch.rudo" | median |
            awk -v m="$milestone" '{ printf "first_frame_rudo_%s: %.3f s\n", m, $1 }'
    done
    grep -q '^milestone' "$work/window-launch.rudo" ||
        echo "note: $rudo prints no start-up trace; no milestones" >&2
}

# --- Both in windows at once -----------------------------------------------------------------

mpris() {
    gdbus call --session --dest "org.mpris.MediaPlayer2.$1" --object-path /org/mpris/MediaPlayer2 \
        --method "${@:2}" >/dev/null
}
playback_status() {
    gdbus call --session --dest "org.mpris.MediaPlayer2.$1" --object-path /org/mpris/MediaPlayer2 \
        --method org.freedesktop.DBus.Properties.Get org.mpris.MediaPlayer2.Player \
        PlaybackStatus 2>/dev/null | sed -n "s/^(<'\(.*\)'>,)$/\1/p"
}
# Fails the script unless the player reports the status within 5 s.
expect_status() {
    local i status=
    for i in $(seq 50); do
        status=$(playback_status "$1")
        [ "$status" = "$2" ] && return 0
        sleep 0.1
    done
    echo "org.mpris.MediaPlayer2.$1 reports '${status}', not '$2'" >&2
    exit 1
}

peak_rss_kib() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }
window_size() {
    xwininfo -display "$display" -id "$1" |
        awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'
}

# The vout, window and OpenGL modules libvlc chose, from a log with raised verbosity.
vout_modules() {
    grep -o 'using \(vout window\|opengl\|vout display\) module "[^"]*"' "$1" | sort | tr '\n' ' '
}

# Starts both on $display, the viewer first; cvlc's window is made the size of the viewer's
# video area and put beside it; the arguments are more environment for both. Sets viewer,
# player, area_w, area_h, player_window.
start_both() {
    local found top
    rudo_command "$@"
    "${argv[@]}" "$recording" >/dev/null 2>"$work/window-rudo.log" &
    viewer=$!
    started+=("$viewer")
    run_tracked "${helper[@]}" picture-window "$display" rudo >"$work/window-found"
    read -r _ area_w area_h _ <"$work/window-found"

    cvlc_command "$@"
    "${argv[@]}" --dbus --width "$area_w" --height "$area_h" "$recording" \
        >/dev/null 2>"$work/window-cvlc.log" &
    player=$!
    started+=("$player")
    run_tracked "${helper[@]}" picture-window "$display" vlc >"$work/window-found"
    read -r player_window _ _ top <"$work/window-found"
    found=$(window_size "$player_window")
    if [ "$found" != "${area_w}x${area_h}" ]; then
        # VLC sizes its own window to the picture once the picture is known, --width and
        # --height notwithstanding; with no window manager a plain resize request holds.
        echo "note: cvlc's window came up $found with --width $area_w --height $area_h;" \
            "resized by xdotool" >&2
        DISPLAY="$display" xdotool windowsize "$top" "$area_w" "$area_h"
    fi
    # To the right edge, off the viewer's window at (100, 100).
    DISPLAY="$display" xdotool windowmove "$top" $((1280 - area_w)) 100
    sleep 0.5
    found=$(window_size "$player_window")
    [ "$found" = "${area_w}x${area_h}" ] ||
        { echo "cvlc's window is $found, not ${area_w}x${area_h}" >&2; exit 1; }
}

stop_both() {
    stop "$player"
    stop "$viewer"
}

# Both with libvlc's verbosity raised: the same vout for both, or the figures mean nothing.
check_same_vout() {
    local rudo_vout cvlc_vout
    start_xvfb
    start_both VLC_VERBOSE=2
    stop_both
    stop "$server"
    rudo_vout=$(vout_modules "$work/window-rudo.log")
    cvlc_vout=$(vout_modules "$work/window-cvlc.log")
    echo "note: rudo's libvlc: $rudo_vout" >&2
    echo "note: cvlc: $cvlc_vout" >&2
    if [ -z "$cvlc_vout" ] || [ "$rudo_vout" != "$cvlc_vout" ]; then
        echo "rudo and cvlc use different video outputs" >&2
        exit 1
    fi
}

window_figures() {
    local r0 c0 r1 c1 r2 c2 r3 c3 r_rss c_rss size
    start_xvfb
    start_both
    echo "note: video area ${area_w}x${area_h}, cvlc's window $(window_size "$player_window")" >&2
    expect_status rudo Playing
    expect_status vlc Playing
    sleep "$warm_up"
    r0=$(cpu_ticks "$viewer") c0=$(cpu_ticks "$player")
    sleep "$seconds"
    r1=$(cpu_ticks "$viewer") c1=$(cpu_ticks "$player")

    mpris rudo org.mpris.MediaPlayer2.Player.Pause
    mpris vlc org.mpris.MediaPlayer2.Player.Pause
    expect_status rudo Paused
    expect_status vlc Paused
    sleep 1 # for the last frame in flight
    r2=$(cpu_ticks "$viewer") c2=$(cpu_ticks "$player")
    sleep "$seconds"
    r3=$(cpu_ticks "$viewer") c3=$(cpu_ticks "$player")
    expect_status rudo Paused
    expect_status vlc Paused

    r_rss=$(peak_rss_kib "$viewer") c_rss=$(peak_rss_kib "$player")
    size=$(window_size "$player_window")
    stop_both
    stop "$server"
    [ "$size" = "${area_w}x${area_h}" ] ||
        { echo "cvlc's window became $size while measured" >&2; exit 1; }

    awk -v w="$area_w" -v h="$area_h" -v size="$size" \
        -v rp=$((r1 - r0)) -v cp=$((c1 - c0)) -v rz=$((r3 - r2)) -v cz=$((c3 - c2)) \
        -v rr="$r_rss" -v cr="$c_rss" -v hz="$hz" -v s="$seconds" '
    function ratio(name, a, b) {
        if (b > 0) printf "%s: %.3f x\n", name, a / b
        else printf "note: no %s: cvlc'"'"'s figure is 0\n", name > "/dev/stderr"
    }
    BEGIN {
        split(size, c, "x")
        printf "window_video_area_rudo_width: %d px\n", w
        printf "window_video_area_rudo_height: %d px\n", h
        printf "window_video_area_cvlc_width: %d px\n", c[1]
        printf "window_video_area_cvlc_height: %d px\n", c[2]
        printf "window_play_cpu_rudo: %.2f %% of a core\n", 100 * rp / hz / s
        printf "window_play_cpu_cvlc: %.2f %% of a core\n", 100 * cp / hz / s
        ratio("window_play_cpu_ratio_rudo_to_cvlc", rp, cp)
        printf "window_pause_cpu_rudo: %.2f %% of a core\n", 100 * rz / hz / s
        printf "window_pause_cpu_cvlc: %.2f %% of a core\n", 100 * cz / hz / s
        ratio("window_pause_cpu_ratio_rudo_to_cvlc", rz, cz)
        printf "window_peak_rss_rudo: %.1f MiB\n", rr / 1024
        printf "window_peak_rss_cvlc: %.1f MiB\n", cr / 1024
        ratio("window_peak_rss_ratio_rudo_to_cvlc", rr, cr)
    }'
}

echo "note: load average before: $(cut -d' ' -f1-3 /proc/loadavg)" >&2
start_bus
launch_figures
check_same_vout
window_figures
echo "note: load average after: $(cut -d' ' -f1-3 /proc/loadavg)" >&2
