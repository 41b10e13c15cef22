#!/usr/bin/env bash
# The built viewer's settings file under faults, a few rounds of each figure of
# bench/settings-figures.sh: a full disk (needs root: skipped otherwise), two viewers ended by
# SIGTERM at the same moment, writers killed during their writes. Fails when anything is lost.
set -euo pipefail
rudo=$1
here=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$(dirname "$rudo")/.." && pwd)
[ -x "$build/tests/test_ini_file" ] || { echo "SKIP: test_ini_file is not built"; exit 77; }
command -v xdotool >/dev/null || { echo "SKIP: xdotool is missing"; exit 77; }
RUDO_SETTINGS_FIGURES=disk,two,kill exec "$here/scripts/with-xvfb.sh" python3 \
    "$here/bench/settings_figures.py" "$rudo" "$build/tests/test_ini_file" 5 100
