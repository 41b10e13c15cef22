#!/usr/bin/env bash
# Configures and builds into build/ (or the folder given), quietly unless something fails.
# Usage: scripts/build.sh [FOLDER] [CMAKE-OPTION...] [--target TARGET...]; without a target,
# builds everything.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$here/build}
shift || true
options=()
targets=()
while [ $# -gt 0 ]; do
    if [ "$1" = --target ]; then
        targets+=(--target "$2")
        shift 2
    else
        options+=("$1")
        shift
    fi
done
# Batches of files (a unity build) and line tables alone as debug information, enough for
# stack traces: each takes about a fifth off the build. An option given after these wins.
defaults=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_UNITY_BUILD=ON
          "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG")
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! { cmake -S "$here" -B "$dir" -G Ninja "${defaults[@]}" "${options[@]}" &&
       cmake --build "$dir" -j"$(nproc)" "${targets[@]}"; } >"$log" 2>&1; then
    cat "$log"
    exit 1
fi
