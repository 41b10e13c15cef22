#!/usr/bin/env bash
# Makes the Debian package from the build folder and checks what apt, lintian and a desktop take
# from it: the control fields, the files, the metainfo and the manual page.
set -euo pipefail
built=$1
build=$(cd "$(dirname "$built")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

command -v lintian >/dev/null || fail "lintian is missing: scripts/ensure-packages.sh test"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || fail "no project version in $build/CMakeCache.txt"
arch=$(dpkg --print-architecture)
(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) ||
    fail "cpack: $(tail -5 "$work/cpack.log")"
deb=$work/rudo_${version}_$arch.deb
[ -f "$deb" ] || fail "no $(basename "$deb"); cpack made: $(ls "$work")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = rudo ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), project: $version"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
depends=$(field Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//')
for package in libvlc5 libqt6core6 libqt6gui6 libqt6widgets6 libqt6dbus6 vlc-plugin-base \
               vlc-plugin-video-output; do
    grep -qx "$package" <<<"$depends" || fail "Depends lacks $package: $(field Depends)"
done
[ "$(field Recommends)" = ffmpeg ] || fail "Recommends: $(field Recommends)"

listed=$(dpkg-deb -c "$deb" | awk '{print $6}')
for file in usr/bin/rudo usr/share/doc/rudo/rudo.html usr/share/applications/rudo.desktop \
            usr/share/icons/hicolor/scalable/apps/rudo.svg usr/share/man/man1/rudo.1.gz \
            usr/share/metainfo/org.example.rudo.metainfo.xml usr/share/doc/rudo/copyright \
            usr/share/doc/rudo/changelog.gz; do
    grep -qx "./$file" <<<"$listed" || fail "$file not in the package"
done
root=$work/root
dpkg-deb -x "$deb" "$root"
file "$root/usr/bin/rudo" | grep -q ', stripped' || fail "the executable is not stripped"
packaged=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/rudo" --version)
[ "$packaged" = "rudo $version" ] || fail "packaged rudo --version printed '$packaged'"

metainfo=$root/usr/share/metainfo/org.example.rudo.metainfo.xml
appstreamcli validate --no-net "$metainfo" >"$work/validate.log" 2>&1 ||
    fail "metainfo: $(cat "$work/validate.log")"
launched=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")
[ -f "$root/usr/share/applications/$launched" ] || fail "metainfo launches '$launched'"

# Debian's policy, as lintian checks it: no error (an uncompressed manual page, a missing
# copyright file or changelog are errors).
lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 ||
    fail "lintian: $(cat "$work/lintian.log")"
# The changelog's latest entry is this version's: a new version needs its entry.
latest=$(zcat "$root/usr/share/doc/rudo/changelog.gz" | head -1)
[ "$latest" = "rudo ($version) unstable; urgency=medium" ] ||
    fail "the changelog's latest entry is '$latest', the package's version $version"

page=$root/usr/share/man/man1/rudo.1.gz
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" >"$work/page.txt" 2>"$work/man.err" ||
    fail "man could not render rudo.1"
[ ! -s "$work/man.err" ] || fail "rudo.1 renders with warnings: $(cat "$work/man.err")"
grep -q "rudo $version" "$work/page.txt" || fail "rudo.1 does not name version $version"
for word in SYNOPSIS KEYS "REMOTE CONTROL" org.mpris.MediaPlayer2.rudo FILES ENVIRONMENT \
            XDG_CONFIG_HOME QT_QPA_PLATFORM rudo.ini; do
    grep -q "$word" "$work/page.txt" || fail "rudo.1 lacks $word"
done
# Every key of the help page has its entry among the manual's keys.
manual_keys=$(zcat "$page" | sed -n '/^\.SH KEYS/,/^\.SH /{s/^\.BR\{0,1\} //p}' |
              sed 's/ *", " */\n/g')
for key in $(grep -o '<kbd>[^<]*</kbd>' "$root/usr/share/doc/rudo/rudo.html" |
             sed 's/<[^>]*>//g' | sort -u); do
    grep -qx "$key" <<<"$manual_keys" || fail "rudo.1 does not list the key $key"
done
echo "deb package: $(basename "$deb") passes all checks"
