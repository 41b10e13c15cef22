#!/usr/bin/env bash
# Prints every figure of the viewer's speed and cost as "name: value unit".
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/ensure-packages.sh" bench
"$here/scripts/build.sh"
build="$here/build"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$build/bench/bench_waits"
"$build/bench/bench_scale"
# On an X server of its own: the File menu's figure is the time a person waits for it.
"$here/scripts/with-xvfb.sh" "$build/bench/bench_file_menu"
"$build/bench/bench_autostart"
"$build/bench/bench_seek"
"$here/scripts/with-xvfb.sh" "$build/bench/bench_stop" 30
# About five minutes: the chunks are written in real time.
"$here/scripts/with-xvfb.sh" "$build/bench/bench_live_watching"
"$here/bench/process-figures.sh" "$build" "$work"
"$here/bench/window-figures.sh" "$build" "$work"
"$here/bench/peer-figures.sh" "$build" "$work"
"$here/bench/remote-control-figures.sh" "$build" "$work"
