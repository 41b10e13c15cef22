# Sourced by the figure scripts: what they share.

# Makes, once per work folder, the 60 s test recording every figure plays, readable by the
# user cvlc runs as; prints its path.
bench_recording() {
    local work=$1 recording="$1/bench60.asf"
    [ -f "$recording" ] || ffmpeg -loglevel error -f lavfi -i testsrc=size=320x240:rate=25 \
        -f lavfi -i sine=frequency=440:sample_rate=44100 -t 60 -c:v wmv2 -b:v 500k \
        -c:a wmav2 -b:a 64k -ac 2 "$recording"
    chmod 755 "$work"
    chmod 644 "$recording"
    echo "$recording"
}

# CPU ticks (user + system) a process has used so far.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
