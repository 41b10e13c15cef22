#!/usr/bin/env bash
# Figures of the settings file under faults (bench/settings_figures.py): a full disk (needs
# root), two viewers ended at once, writers killed during their writes, and the close with a
# 50 MB rudo.ini. Usage: bench/settings-figures.sh BUILD-FOLDER [TRIALS] [KILLS]; the folder
# holds the built rudo and test_ini_file. RUDO_SETTINGS_FIGURES=disk,two,kill,close picks some.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?usage: bench/settings-figures.sh BUILD-FOLDER [TRIALS] [KILLS]}
shift
exec "$here/scripts/with-xvfb.sh" python3 "$here/bench/settings_figures.py" \
    "$build/src/rudo" "$build/tests/test_ini_file" "$@"
