# Sourced by the figure scripts: what they share.

# Makes, once per work folder, the 60 s test recording the figures play (320x240 unless another
# size is given, at the same bits per pixel), readable by the user cvlc runs as; prints its
# path.
bench_recording() {
    local work=$1 size=${2:-320x240} recording
    recording="$work/bench60.asf"
    [ "$size" = 320x240 ] || recording="$work/bench60-$size.asf"
    local pixels=$((${size%x*} * ${size#*x}))
    [ -f "$recording" ] || ffmpeg -loglevel error -f lavfi -i "testsrc=size=$size:rate=25" \
        -f lavfi -i sine=frequency=440:sample_rate=44100 -t 60 -c:v wmv2 \
        -b:v "$((500 * pixels / 76800))k" -c:a wmav2 -b:a 64k -ac 2 "$recording"
    chmod 755 "$work"
    chmod 644 "$recording"
    echo "$recording"
}

# CPU ticks (user + system) a process has used so far.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# The median of the numbers on standard input, one a line.
median() {
    sort -n | awk '{ v[NR] = $1 }
        END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
