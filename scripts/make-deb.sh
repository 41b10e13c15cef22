#!/usr/bin/env bash
# Builds a release tree and makes the Debian package from it; prints the package's path.
# Usage: scripts/make-deb.sh [BUILD_DIR]   (build-deb/ by default)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$here/build-deb}
"$here/scripts/ensure-packages.sh" run
for tool in dpkg-shlibdeps file; do
    command -v "$tool" >/dev/null ||
        { echo "$tool is missing: apt-get install dpkg-dev file" >&2; exit 1; }
done
"$here/scripts/build.sh" "$dir" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
if ! log=$(cd "$dir" && cpack -G DEB 2>&1); then
    echo "$log" >&2
    exit 1
fi
sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p' <<<"$log"
