#!/usr/bin/env bash
# Figures of the whole program: CPU and peak memory of playing a recording to its end next
# to cvlc on the same file with the same (dummy) outputs, the peak memory of a Qt window of the
# same kind with no player (Qt's own share), and the CPU of an auto-start wait for a file that
# never comes. Prints "name: value unit" lines.
# Usage: bench/process-figures.sh BUILD_DIR WORK_DIR
set -euo pipefail
build=$1
work=$2
rudo="$build/src/rudo"
seconds=60

source "$(dirname "$0")/common.sh"
recording=$(bench_recording "$work")

# GNU time's "elapsed user system maxrss_kB" for a command.
timed() {
    local out="$work/time.$$"
    /usr/bin/time -f "%e %U %S %M" -o "$out" "$@" >/dev/null 2>&1 || true
    tail -n 1 "$out" # GNU time first notes a non-zero exit code
}

# The viewer does not exit at the end of a file: stop it just after the end.
run_viewer() {
    XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=offscreen \
        timeout --signal=TERM "$1" "$rudo" "$2"
}
export -f run_viewer
export rudo work

read -r r_wall r_user r_sys r_rss < <(timed bash -c "run_viewer $((seconds + 2)) '$recording'")
home="$work/cvlc-home"
mkdir -p "$home" && chown nobody:nogroup "$home"
read -r c_wall c_user c_sys c_rss < <(timed setpriv --reuid=nobody --regid=nogroup \
    --clear-groups env HOME="$home" cvlc --play-and-exit --vout=dummy --aout=adummy \
    --no-video-title-show "$recording")

# Qt's own share: a window of the same kind with no player, on the same platform.
read -r _ _ _ q_rss < <(timed env QT_QPA_PLATFORM=offscreen "$build/bench/bench_qt_window")

awk -v ru="$r_user" -v rs="$r_sys" -v cu="$c_user" -v cs="$c_sys" \
    -v rr="$r_rss" -v cr="$c_rss" -v qr="$q_rss" -v rw="$r_wall" -v cw="$c_wall" 'BEGIN {
    printf "play_60s_cpu_rudo: %.2f s\n", ru + rs
    printf "play_60s_cpu_cvlc: %.2f s\n", cu + cs
    printf "play_60s_cpu_ratio_rudo_to_cvlc: %.3f x\n", (ru + rs) / (cu + cs)
    printf "play_60s_wall_rudo: %.1f s\n", rw
    printf "play_60s_wall_cvlc: %.1f s\n", cw
    printf "play_60s_peak_rss_rudo: %.1f MiB\n", rr / 1024
    printf "play_60s_peak_rss_cvlc: %.1f MiB\n", cr / 1024
    printf "play_60s_peak_rss_ratio_rudo_to_cvlc: %.3f x\n", rr / cr
    printf "qt_window_alone_peak_rss: %.1f MiB\n", qr / 1024
}'

# A recorder that never delivers: measured inside the 15 s wait, after start-up.
XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=offscreen "$rudo" "$work/never-comes.asf" \
    >/dev/null 2>&1 &
viewer=$!
sleep 3
before=$(cpu_ticks "$viewer")
sleep 10
after=$(cpu_ticks "$viewer")
kill "$viewer"
wait "$viewer" 2>/dev/null || true
awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" 'BEGIN {
    printf "autostart_wait_cpu: %.2f %% of a core\n", 100 * t / hz / 10
}'
