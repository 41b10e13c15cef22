# What the script tests that start the viewer share; sourced, with the viewer's path as $1.
# Gives $work, a folder removed at the end with every process listed in pids, and fail, skip
# and make_recording.
set -euo pipefail
rudo=$1
skip_code=77
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
skip() { echo "SKIP: $*"; exit "$skip_code"; }

# make_recording PATH SECONDS: a finished recording with the recorder's codecs.
make_recording() {
    ffmpeg -loglevel error -nostdin -f lavfi -i testsrc=size=320x240:rate=25 \
        -f lavfi -i sine=frequency=440:sample_rate=44100 -t "$2" -c:v wmv2 -b:v 500k \
        -c:a wmav2 -b:a 64k -ac 2 "$1" || fail "ffmpeg could not make the recording"
}
