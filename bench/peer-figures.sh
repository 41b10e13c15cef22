#!/usr/bin/env bash
# The viewer next to its peers in real X windows (Xvfb): cvlc (the same engine with its own
# small interface), mpv with its default output and mpv with --vo=x11, each showing the
# recording 1:1, at 320x240 and at 1280x720, all on the same cores. For each size and player:
#   peer_SIZE_first_frame_PLAYER  launch to the first picture on screen, each alone on a fresh
#                                 server, median of the rounds; the viewer's less its designed
#                                 one-second count-down
#   peer_SIZE_play_cpu_PLAYER     CPU while all four play at once, over 10 s after a warm-up
#   peer_SIZE_pause_cpu_PLAYER    CPU while all four are paused at once, over 10 s
#   peer_SIZE_peak_rss_PLAYER     peak memory, read after playing and pausing
# each but the first the median of the rounds, and every figure's ratio rudo / peer.
# Prints "name: value unit" lines; what was checked on the way goes to standard error.
# Usage: bench/peer-figures.sh BUILD_DIR WORK_DIR; PEER_CORES names the cores all run on
# (default 0-3), PEER_ROUNDS the rounds (default 3), PEER_SIZES the picture sizes.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$1
work=$2
rudo="$build/src/rudo"
helper=(/usr/bin/python3 "$here/bench/window_figures.py")
cores=${PEER_CORES:-0-3}
rounds=${PEER_ROUNDS:-3}
read -r -a sizes <<<"${PEER_SIZES:-320x240 1280x720}"
players=(rudo cvlc mpv mpv_x11)
peers=(cvlc mpv mpv_x11)
countdown=1 # the viewer's auto-start looks at the file after a one-second count-down
warm_up=3
seconds=10
hz=$(getconf CLK_TCK)
# Room for four 1280x720 pictures side by side, two by two, with the windows around them.
screen=2600x1600
declare -A left=([rudo]=0 [cvlc]=1300 [mpv]=0 [mpv_x11]=1300)
declare -A top=([rudo]=0 [cvlc]=0 [mpv]=860 [mpv_x11]=860)
# The WM_CLASS or title each player's window is found by.
declare -A class=([rudo]=rudo [cvlc]=vlc [mpv]=peer-mpv [mpv_x11]=peer-mpv-x11)

for tool in gdbus mpv xdotool taskset xwininfo; do
    command -v "$tool" >/dev/null || { echo "$tool is needed" >&2; exit 1; }
done

source "$here/bench/common.sh"
source "$here/bench/windows.sh"

# The command line of a player on $display, pinned to $cores, into $argv.
player_command() {
    local name=$1 recording=$2
    case $name in
    rudo)
        rudo_command
        argv+=("$recording")
        ;;
    cvlc)
        cvlc_command
        argv+=(--dbus "$recording")
        ;;
    mpv | mpv_x11)
        argv=(env -u WAYLAND_DISPLAY DISPLAY="$display" mpv --no-config --no-terminal --ao=null
                 --keep-open=yes --title="${class[$name]}"
                 --geometry="+${left[$name]}+${top[$name]}"
                 --input-ipc-server="$work/peer-$name.socket")
        [ "$name" = mpv_x11 ] && argv+=(--vo=x11)
        argv+=("$recording")
        ;;
    esac
    argv=(taskset -c "$cores" "${argv[@]}")
}

# --- Launch to first frame -------------------------------------------------------------------

launch_figures() {
    local size=$1 recording=$2 round name seconds_shown
    rm -f "$work"/peer-launch.*
    for round in $(seq "$rounds"); do
        for name in "${players[@]}"; do
            start_xvfb "$screen"
            player_command "$name" "$recording"
            run_tracked "${helper[@]}" first-frame "$display" "$work/peer-launch.log" -- \
                "${argv[@]}" >"$work/peer-launch.out"
            awk '$1 == "first_frame" { print $2 }' "$work/peer-launch.out" \
                >>"$work/peer-launch.$name"
            stop "$server"
        done
    done
    for name in "${players[@]}"; do
        seconds_shown=$(median <"$work/peer-launch.$name")
        [ "$name" = rudo ] && seconds_shown=$(awk -v s="$seconds_shown" -v d="$countdown" \
            'BEGIN { print s - d }')
        echo "$name $seconds_shown" >>"$work/peer-figures.first_frame"
        printf 'peer_%s_first_frame_%s: %.3f s\n' "$size" "$name" "$seconds_shown"
    done
}

# --- All four at once ------------------------------------------------------------------------

declare -A pid leaf frame

# Grows or shrinks a top-level window by the difference between a window inside it and a size.
resize_by() {
    local frame=$1 inner=$2 size=$3 outer
    inner=$(window_size "$inner")
    [ "$inner" = "$size" ] && return 0
    outer=$(window_size "$frame")
    DISPLAY="$display" xdotool windowsize "$frame" \
        $((${outer%x*} + ${size%x*} - ${inner%x*})) $((${outer#*x} + ${size#*x} - ${inner#*x}))
    sleep 0.5
}

# Starts a player, waits for its picture, makes the window its picture is drawn in and the
# video area around it the size of the picture, and moves the player to its place.
start_player() {
    local name=$1 recording=$2 size=$3
    player_command "$name" "$recording"
    "${argv[@]}" >/dev/null 2>"$work/peer-$name.log" &
    pid[$name]=$!
    started+=("${pid[$name]}")
    run_tracked "${helper[@]}" picture-window "$display" "${class[$name]}" >"$work/peer-found"
    read -r leaf["$name"] _ _ frame["$name"] <"$work/peer-found"
    resize_by "${frame[$name]}" "${leaf[$name]}" "$size"
    resize_by "${frame[$name]}" "$(area_of "${leaf[$name]}" "${frame[$name]}")" "$size"
    DISPLAY="$display" xdotool windowmove "${frame[$name]}" "${left[$name]}" "${top[$name]}"
}

pause_all() {
    mpris rudo org.mpris.MediaPlayer2.Player.Pause
    mpris vlc org.mpris.MediaPlayer2.Player.Pause
    run_tracked "${helper[@]}" mpv-pause "$work/peer-mpv.socket"
    run_tracked "${helper[@]}" mpv-pause "$work/peer-mpv_x11.socket"
    expect_status rudo Paused
    expect_status vlc Paused
}

# One round: "NAME PLAY_TICKS PAUSE_TICKS PEAK_KIB" per player into $work/peer-round.
together_round() {
    local size=$1 recording=$2 name area
    declare -A t0 t1 t2 t3
    start_xvfb "$screen"
    for name in "${players[@]}"; do start_player "$name" "$recording" "$size"; done
    sleep 0.5
    for name in "${players[@]}"; do
        area=$(window_size "${leaf[$name]}")
        [ "$area" = "$size" ] ||
            echo "note: $name draws its $size picture in a window of $area" >&2
    done
    expect_status rudo Playing
    expect_status vlc Playing
    sleep "$warm_up"
    for name in "${players[@]}"; do t0[$name]=$(cpu_ticks "${pid[$name]}"); done
    sleep "$seconds"
    for name in "${players[@]}"; do t1[$name]=$(cpu_ticks "${pid[$name]}"); done
    pause_all
    sleep 1 # for the last frame in flight
    for name in "${players[@]}"; do t2[$name]=$(cpu_ticks "${pid[$name]}"); done
    sleep "$seconds"
    for name in "${players[@]}"; do t3[$name]=$(cpu_ticks "${pid[$name]}"); done
    expect_status rudo Paused
    expect_status vlc Paused
    for name in "${players[@]}"; do
        echo "$name $((t1[$name] - t0[$name])) $((t3[$name] - t2[$name]))" \
            "$(peak_rss_kib "${pid[$name]}")" >>"$work/peer-round"
    done
    for name in "${players[@]}"; do stop "${pid[$name]}"; done
    stop "$server"
}

together_figures() {
    local size=$1 recording=$2 round name column figure value
    rm -f "$work/peer-round"
    for round in $(seq "$rounds"); do together_round "$size" "$recording"; done
    for name in "${players[@]}"; do
        for column in 2 3 4; do
            value=$(awk -v n="$name" -v c="$column" '$1 == n { print $c }' "$work/peer-round" |
                median)
            case $column in
            2) figure=play_cpu ;;
            3) figure=pause_cpu ;;
            4) figure=peak_rss ;;
            esac
            echo "$name $value" >>"$work/peer-figures.$figure"
            if [ "$column" = 4 ]; then
                printf 'peer_%s_%s_%s: %.1f MiB\n' "$size" "$figure" "$name" \
                    "$(awk -v v="$value" 'BEGIN { print v / 1024 }')"
            else
                printf 'peer_%s_%s_%s: %.2f %% of a core\n' "$size" "$figure" "$name" \
                    "$(awk -v v="$value" -v hz="$hz" -v s="$seconds" 'BEGIN { print 100 * v / hz / s }')"
            fi
        done
    done
}

# Each figure of the viewer over the peer's.
ratios() {
    local size=$1 figure peer
    for figure in first_frame play_cpu pause_cpu peak_rss; do
        for peer in "${peers[@]}"; do
            awk -v p="$peer" -v name="peer_${size}_${figure}_ratio_rudo_to_$peer" '
                { v[$1] = $2 }
                END {
                    if (v[p] > 0) printf "%s: %.2f x\n", name, v["rudo"] / v[p]
                    else printf "note: no %s: the peer'"'"'s figure is 0\n", name > "/dev/stderr"
                }' "$work/peer-figures.$figure"
        done
    done
}

echo "note: load average before: $(cut -d' ' -f1-3 /proc/loadavg); cores $cores" >&2
start_bus
for size in "${sizes[@]}"; do
    rm -f "$work"/peer-figures.*
    recording=$(bench_recording "$work" "$size")
    launch_figures "$size" "$recording"
    together_figures "$size" "$recording"
    ratios "$size"
done
echo "note: load average after: $(cut -d' ' -f1-3 /proc/loadavg)" >&2
