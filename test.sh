#!/usr/bin/env bash
# Installs what is missing, builds, and runs the tests.
#   ./test.sh          the whole suite: the unit tests, also in a build with AddressSanitizer and
#                      UndefinedBehaviorSanitizer, the tests of the real player and the window
#                      tests
#   ./test.sh --quick  the unit tests of the normal build alone
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
case "${1:-}" in
    "") quick=false ;;
    --quick) quick=true ;;
    *) echo "usage: $0 [--quick]" >&2; exit 2 ;;
esac
"$here/scripts/ensure-packages.sh" test

unit_tests() {
    (cd "$1" && UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -L unit -j"$(nproc)")
}

if $quick; then
    "$here/scripts/build.sh" "$here/build" --target unit_tests
    unit_tests "$here/build"
    exit 0
fi

# A build behind the rest, at the lowest priority, so that it takes only the time the rest
# leaves idle and the tests' timing holds; its output is shown if it fails.
logs=$(mktemp -d)
# With no build left to stop, kill fails; under set -e that failure would become the exit status.
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$logs"' EXIT
background_build() {
    local name=$1
    shift
    (
        renice -n 19 -p "$BASHPID" >/dev/null
        "$here/scripts/build.sh" "$@"
    ) >"$logs/$name" 2>&1
}
wait_for_build() {
    wait "$1" && return
    cat "$logs/$2"
    exit 1
}

# Only the unit tests run in the sanitizer build, so only they are built, unoptimised: that
# compiles a third faster than -O2, and the unit tests run about as fast. It starts at once:
# the other build leaves a core idle at times (its code generators and links run one by one).
background_build asan "$here/build-asan" -DRUDO_SANITIZE=ON \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O0 -g1 -DNDEBUG" --target unit_tests &
asan_build=$!
# The tests of the real player and of the real window mostly wait in real time, so they run
# side by side, each with its own X server and settings, while the rest builds behind them.
# The unit tests come last, once nothing else runs, since some watch timers of a few tens of
# milliseconds.
"$here/scripts/build.sh" "$here/build" --target real_tests
background_build rest "$here/build" &
rest_build=$!

status=0
(cd "$here/build" && ctest --output-on-failure -L real -j4) || status=$?
(cd "$here/build" && ctest --output-on-failure -L window -j2) || status=$?
wait_for_build "$rest_build" rest
wait_for_build "$asan_build" asan
unit_tests "$here/build" || status=$?
# Leak checking stays on: our code and Qt leave no leaks in the unit tests. The tests of the
# real player run in the normal build only: libvlc's plugins and D-Bus leak at exit, from
# modules already unloaded by then that no suppression can name.
unit_tests "$here/build-asan" || status=$?
exit "$status"
