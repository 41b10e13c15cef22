#!/usr/bin/env bash
# A stand-in for the recorder: writes CHUNKS-1 finished chunks of SECONDS each into FOLDER as
# rec1.asf, rec2.asf, ..., then keeps the last chunk growing in real time until it is killed
# (or for GROW_SECONDS, when given). Prints the growing chunk's path once it holds data.
set -euo pipefail

usage() {
    echo "usage: $(basename "$0") FOLDER [CHUNKS] [SECONDS] [GROW_SECONDS]" >&2
    exit 2
}

[[ $# -ge 1 && $# -le 4 ]] || usage
folder=$1
chunks=${2:-3}
seconds=${3:-30}
grow_seconds=${4:-0}
for number in "$chunks" "$seconds" "$grow_seconds"; do
    [[ $number =~ ^[0-9]+$ ]] || usage
done
((chunks >= 1 && seconds >= 1)) || usage

codecs=(-c:v wmv2 -b:v 500k -c:a wmav2 -b:a 64k -ac 2)
video=(-f lavfi -i testsrc=size=320x240:rate=25)
audio=(-f lavfi -i sine=frequency=440:sample_rate=44100)

child=
stop_child() {
    if [[ -n $child ]]; then
        # SIGTERM lets ffmpeg finish the file's header and index.
        kill -TERM "$child" 2>/dev/null || true
        wait "$child" 2>/dev/null || true
    fi
    exit 0
}
trap stop_child TERM INT HUP

# Runs ffmpeg in the background and waits for it, so that a signal can stop it at once.
run_ffmpeg() {
    ffmpeg -y -nostdin -v error "$@" &
    child=$!
    local status=0
    wait "$child" || status=$?
    child=
    return "$status"
}

mkdir -p "$folder"
for ((chunk = 1; chunk < chunks; chunk++)); do
    run_ffmpeg "${video[@]}" "${audio[@]}" -t "$seconds" "${codecs[@]}" "$folder/rec$chunk.asf"
done

growing="$folder/rec$chunks.asf"
limit=()
((grow_seconds > 0)) && limit=(-t "$grow_seconds")
rm -f "$growing"
# Without -flush_packets the file stays empty for seconds and then grows in large steps.
ffmpeg -y -nostdin -v error -re "${video[@]}" -re "${audio[@]}" "${limit[@]}" "${codecs[@]}" \
    -flush_packets 1 "$growing" &
child=$!
until [[ -s $growing ]]; do
    kill -0 "$child" 2>/dev/null || {
        echo "the growing chunk could not be started" >&2
        exit 1
    }
    sleep 0.1
done
echo "$growing"
status=0
wait "$child" || status=$?
child=
exit "$status"
