#!/usr/bin/env bash
# Figures of the viewer in a real X window (Xvfb), each next to cvlc, the same engine with its
# own small interface, on the same recording with the same outputs (cvlc is given the video
# output the viewer picks):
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
source "$here/bench/windows.sh"
recording=$(bench_recording "$work")

# --- Launch to first frame -------------------------------------------------------------------

# One launch on a fresh server; the helper's lines go to $work/window-launch.NAME.
launch_round() {
    local name=$1
    start_xvfb
    if [ "$name" = rudo ]; then
        rudo_command QT_LOGGING_RULES=rudo.startup.debug=true
    else
        cvlc_command
        argv+=("${cvlc_options[@]}")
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

# The vout, window and OpenGL modules libvlc chose, from a log with raised verbosity.
vout_modules() {
    grep -o 'using \(vout window\|opengl\|vout display\) module "[^"]*"' "$1" | sort | tr '\n' ' '
}

# Starts both on $display, the viewer first; cvlc's window is made the size of the viewer's
# video area and put beside it; the arguments are more environment for both. Sets viewer,
# player, area_w, area_h, player_window.
start_both() {
    local found leaf top area
    rudo_command "$@"
    "${argv[@]}" "$recording" >/dev/null 2>"$work/window-rudo.log" &
    viewer=$!
    started+=("$viewer")
    run_tracked "${helper[@]}" picture-window "$display" rudo >"$work/window-found"
    read -r leaf _ _ top <"$work/window-found"
    area=$(window_size "$(area_of "$leaf" "$top")")
    area_w=${area%x*} area_h=${area#*x}

    cvlc_command "$@"
    "${argv[@]}" "${cvlc_options[@]}" --dbus --width "$area_w" --height "$area_h" "$recording" \
        >/dev/null 2>"$work/window-cvlc.log" &
    player=$!
    started+=("$player")
    run_tracked "${helper[@]}" picture-window "$display" vlc >"$work/window-found"
    read -r leaf _ _ top <"$work/window-found"
    player_window=$(area_of "$leaf" "$top")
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
# The viewer picks its video output by what the display can do; cvlc is given the one the
# viewer picked (in $cvlc_options) when its own pick differs.
cvlc_options=()
vouts_of_both() {
    start_xvfb
    start_both VLC_VERBOSE=2
    stop_both
    stop "$server"
    rudo_vout=$(vout_modules "$work/window-rudo.log")
    cvlc_vout=$(vout_modules "$work/window-cvlc.log")
}
check_same_vout() {
    local rudo_vout cvlc_vout display_module
    vouts_of_both
    display_module=$(grep -o 'using vout display module "[^"]*"' "$work/window-rudo.log" |
        sed 's/.*"\(.*\)"/\1/' | head -n 1)
    if [ "$rudo_vout" != "$cvlc_vout" ] && [ -n "$display_module" ]; then
        echo "note: cvlc picks $cvlc_vout; given --vout=$display_module as the viewer picked" >&2
        cvlc_options=(--vout="$display_module")
        vouts_of_both
    fi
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
check_same_vout
launch_figures
window_figures
echo "note: load average after: $(cut -d' ' -f1-3 /proc/loadavg)" >&2
