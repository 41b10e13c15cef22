#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/scripts/ensure-packages.sh" test
"$here/scripts/build.sh"
cd "$here/build"
# Unit tests in parallel; tests of the real player one at a time, so that their timing holds.
ctest --output-on-failure -L unit -j"$(nproc)"
ctest --output-on-failure -L real
