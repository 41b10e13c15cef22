#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite: the unit tests also in a
# build with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/scripts/ensure-packages.sh" test
"$here/scripts/build.sh"
"$here/scripts/build.sh" "$here/build-asan" -DRUDO_SANITIZE=ON

# Leak checking stays on: our code and Qt leave no leaks in the unit tests. The tests of the
# real player run in the normal build only: libvlc's plugins and D-Bus leak at exit, from
# modules already unloaded by then that no suppression can name; without leak checking they
# pass here too, but they would double the longest part of the run.
(cd "$here/build-asan" &&
    UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -L unit -j"$(nproc)")

cd "$here/build"
# Unit tests in parallel; tests of the real player one at a time, so that their timing holds.
ctest --output-on-failure -L unit -j"$(nproc)"
ctest --output-on-failure -L real
ctest --output-on-failure -L window
