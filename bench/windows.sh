# Sourced by the figure scripts that run players in X windows: the processes they start, a
# fresh X server, a private session bus and the players' MPRIS services on it. The sourcing
# script sets $work, and $rudo, the viewer's executable.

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

# A fresh X server of the given size (1280x1024 unless told); sets $display and $server. -noreset: a server that resets when its last
# client leaves drops the next one's connection.
start_xvfb() {
    local fifo="$work/window-display" number= size=${1:-1280x1024}
    rm -f "$fifo" && mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset \
        3>"$fifo" 2>"$work/window-xvfb.log" &
    server=$!
    started+=("$server")
    read -r -t 30 number <"$fifo" || true
    rm -f "$fifo"
    [ -n "$number" ] || { echo "Xvfb did not start: $(cat "$work/window-xvfb.log")" >&2; exit 1; }
    display=:$number
}

# One private session bus for the players, on a socket nobody may open too: a session bus lets in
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
parent_of() {
    xwininfo -display "$display" -children -id "$1" | awk '/Parent window id:/ { print $4 }'
}
# A player's video area, given the window its picture is drawn in and its top-level window:
# the same window, or the one it lies in, centred (libvlc's X11 output draws in a window of the
# picture's size).
area_of() {
    if [ "$1" = "$2" ]; then echo "$1"; else parent_of "$1"; fi
}

# cvlc runs as nobody (VLC refuses root) with a home and a runtime folder of that user's.
home="$work/cvlc-home"
mkdir -p "$home" "$work/window-runtime-cvlc" "$work/window-runtime-rudo"
chown nobody:nogroup "$home" "$work/window-runtime-cvlc"
chmod 700 "$work/window-runtime-cvlc" "$work/window-runtime-rudo"

# The command lines of the viewer ($rudo) and of cvlc on $display, into $argv, with more
# environment from the arguments; options and the recording follow. A fresh settings folder
# each time: a remembered position would bring up the resume question.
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
