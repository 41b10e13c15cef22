#!/usr/bin/env bash
# Builds the fuzz targets into build-fuzz/ with clang and runs each for SECONDS, at most two at
# once, then prints per target its executions, corpus size and whether it found anything.
# Each target grows a scratch corpus outside the repository (RUDO_FUZZ_WORK, default
# /tmp/rudo-fuzz) that starts from the seeds in fuzz/corpus/<target>/; findings land there too.
# Usage: fuzz/run.sh SECONDS [TARGET...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=$root/build-fuzz
work=${RUDO_FUZZ_WORK:-/tmp/rudo-fuzz}
jobs=${RUDO_FUZZ_JOBS:-2}
seconds=${1:?usage: fuzz/run.sh SECONDS [TARGET...]}
shift
if [ $# -gt 0 ]; then
    targets=("$@")
else
    targets=(fuzz_ini_text fuzz_whole_number fuzz_resume_section fuzz_time_text)
fi

log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! { CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DRUDO_FUZZ=ON \
           -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo &&
       cmake --build "$build" -j2 --target "${targets[@]}"; } >"$log" 2>&1; then
    cat "$log"
    exit 1
fi

fuzzOne() {
    local target=$1
    local dir=$work/$target
    mkdir -p "$dir/corpus" "$dir/findings"
    local started=$dir/started
    touch "$started"
    local dict=()
    [ -f "$here/$target.dict" ] && dict=(-dict="$here/$target.dict")
    # Settings files written by a target go to memory: every atomic write syncs to disk.
    local files
    files=$(mktemp -d /dev/shm/rudo-fuzz.XXXXXX 2>/dev/null || mktemp -d)
    local status=0
    TMPDIR=$files "$build/fuzz/$target" -max_total_time="$seconds" -timeout=30 \
        -print_final_stats=1 -artifact_prefix="$dir/findings/" "${dict[@]}" \
        "$dir/corpus" "$here/corpus/$target" >"$dir/log" 2>&1 || status=$?
    rm -rf "$files"
    local executions corpus found
    executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log")
    corpus=$(find "$dir/corpus" -type f | wc -l)
    found=$(find "$dir/findings" -type f -newer "$started")
    if [ "$status" -eq 0 ] && [ -z "$found" ]; then
        echo "$target: ${seconds} s, ${executions:-?} executions, corpus $corpus inputs, no finding"
    else
        echo "$target: FINDING after ${executions:-?} executions (exit $status), log $dir/log"
        grep -m3 -E '^(property failed|==[0-9]+==ERROR|.*runtime error)' "$dir/log" | sed 's/^/    /' ||
            tail -n3 "$dir/log" | sed 's/^/    /'
        for file in $found; do echo "    input: $file"; done
    fi
}

running=0
for target in "${targets[@]}"; do
    if [ "$running" -ge "$jobs" ]; then
        wait -n || true
        running=$((running - 1))
    fi
    fuzzOne "$target" &
    running=$((running + 1))
done
wait
