#!/usr/bin/env bash
# Installs the Debian package with apt into a fresh minimal Debian 12 root, as a user would,
# and runs it there: --version, then a recording under a virtual X server.
# Making the base root with debootstrap takes minutes, so it is kept in $cache (remade when
# the tools below or the archive change); every run works on a throw-away overlay of it.
# Exits 77, which ctest reports as skipped, when the machine cannot do this.
set -euo pipefail
built=$1
build=$(cd "$(dirname "$built")/.." && pwd)
cache=/var/cache/rudo-test-root
suite=bookworm
tools=(xvfb xauth ffmpeg imagemagick x11-utils)
skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }

[ "$(id -u)" -eq 0 ] || skip "debootstrap, mounts and chroot need root"
command -v debootstrap >/dev/null ||
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap >/dev/null 2>&1 ||
    skip "debootstrap is not installed and apt-get cannot install it"
# The archive exactly as apt here reaches it: its sources and its proxy.
sources=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' \
              'Created-By: Packages' | awk -v s="$suite" '$2 ~ "^" s "(-updates|-security)?$"' |
          sort -u)
mirror=$(awk -v s="$suite" '$2 == s {print $1; exit}' <<<"$sources")
[ -n "$mirror" ] || skip "apt here has no source for Debian $suite"
proxy=$(apt-config dump --no-empty --format '%v' Acquire::http::Proxy)
[ -z "$proxy" ] || export http_proxy=$proxy
wget -q -T 20 -O /dev/null "${mirror%/}/dists/$suite/Release" ||
    skip "the Debian archive $mirror is not reachable"

# Ends whatever still runs inside a root, then takes its mounts away, innermost first.
release_root() {
    local dir=$1 process
    for _ in $(seq 50); do
        local left=0
        for process in /proc/[0-9]*; do
            if [ "$(readlink "$process/root" 2>/dev/null)" = "$dir" ]; then
                kill -9 "${process#/proc/}" 2>/dev/null && left=1
            fi
        done
        [ "$left" -eq 1 ] || break
        sleep 0.1
    done
    findmnt -rn -o TARGET | { grep -E "^$dir(/|$)" || true; } | sort -r |
        while read -r target; do
            umount "$target" 2>/dev/null || umount -l "$target"
        done
}
remove_root() {
    release_root "$1"
    rm -rf --one-file-system "$1"
}

mkdir -p "$cache/archives/partial" "$cache/runs"
exec 9>"$cache/lock"
flock 9
# A run that was killed (a ctest timeout) left its overlay behind; nothing else uses one now.
for stale in "$cache"/runs/*; do
    [ ! -e "$stale" ] || remove_root "$stale/root"
done
rm -rf --one-file-system "$cache"/runs/*
work=$(mktemp -d "$cache/runs/XXXXXX")
root=
trap '[ -z "$root" ] || release_root "$root"; rm -rf --one-file-system "$work"' EXIT

enter_root() {
    root=$1
    mount -t proc proc "$root/proc"
    mount --rbind /dev "$root/dev"
    mount --make-rslave "$root/dev"
    cp /etc/resolv.conf "$root/etc/resolv.conf"
}
in_root() {
    chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
        DEBIAN_FRONTEND=noninteractive "$@"
}
run_logged() {
    local what=$1
    shift
    "$@" >"$work/log" 2>&1 || fail "$what: $(tail -15 "$work/log")"
}

make_base() {
    local new=$cache/root.new
    remove_root "$new"
    remove_root "$cache/root"
    rm -f "$cache/ready"
    echo "making the base root in $cache (debootstrap, then ${tools[*]})"
    run_logged debootstrap debootstrap --variant=minbase "$suite" "$new" "$mirror"
    awk '{print "deb", $1, $2, $3}' <<<"$sources" >"$new/etc/apt/sources.list"
    [ -z "$proxy" ] || echo "Acquire::http::Proxy \"$proxy\";" >"$new/etc/apt/apt.conf.d/proxy"
    # No service of a package may start inside the root.
    printf '#!/bin/sh\nexit 101\n' >"$new/usr/sbin/policy-rc.d"
    chmod +x "$new/usr/sbin/policy-rc.d"
    enter_root "$new"
    run_logged "apt-get update" in_root apt-get update
    run_logged "installing ${tools[*]}" in_root apt-get install -y --no-install-recommends \
        "${tools[@]}"
    in_root apt-get clean
    release_root "$new"
    root=
    mv "$new" "$cache/root"
    echo "$stamp" >"$cache/ready"
}

stamp="$suite $mirror ${tools[*]}"
[ "$(cat "$cache/ready" 2>/dev/null)" = "$stamp" ] || make_base

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
run_logged cpack cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package"
deb=$(echo "$work/package/rudo_${version}_"*.deb)
[ -f "$deb" ] || fail "cpack made no rudo_${version} package"

mkdir "$work/upper" "$work/overlay" "$work/root"
mount -t overlay overlay \
    -o "lowerdir=$cache/root,upperdir=$work/upper,workdir=$work/overlay" "$work/root" ||
    skip "overlay mounts are not available here"
enter_root "$work/root"
# Downloads are kept, so that a later run only unpacks.
mount --bind "$cache/archives" "$root/var/cache/apt/archives"
cp "$deb" "$root/tmp/"
run_logged "apt-get update" in_root apt-get update
run_logged "apt-get install of the package" in_root apt-get install -y --no-install-recommends \
    "/tmp/$(basename "$deb")"
answer=$(in_root rudo --version)
[ "$answer" = "rudo $version" ] || fail "rudo --version printed '$answer'"

run_logged "making the recording" in_root ffmpeg -loglevel error -f lavfi \
    -i testsrc=size=320x240:rate=25 -f lavfi -i sine=frequency=440:sample_rate=44100 -t 30 \
    -c:v wmv2 -b:v 500k -c:a wmav2 -b:a 64k -ac 2 /tmp/rec.asf
# X servers inside the root share the host's socket names: take a display nobody uses.
display=150
while grep -q "@/tmp/.X11-unix/X$display\$" /proc/net/unix || [ -e "/tmp/.X$display-lock" ]; do
    display=$((display + 1))
done
cat >"$root/tmp/play.sh" <<'EOF'
# Starts the viewer, waits for its window, and leaves two screenshots a second apart.
rudo /tmp/rec.asf >/tmp/rudo.log 2>&1 &
viewer=$!
for _ in $(seq 40); do
    xwininfo -name "RUDO - rec.asf" >/tmp/window.txt 2>/dev/null && break
    sleep 0.5
done
sleep 3
import -window root /tmp/shot1.png
sleep 1
import -window root /tmp/shot2.png
if kill -0 "$viewer"; then echo running >/tmp/viewer.txt; else echo ended >/tmp/viewer.txt; fi
kill "$viewer"
wait "$viewer"
EOF
in_root xvfb-run -n "$display" -s "-screen 0 1024x768x24" bash /tmp/play.sh \
    >"$work/xvfb.log" 2>&1 || true
report() { echo "--- xvfb-run:"; cat "$work/xvfb.log"; echo "--- rudo:"; cat "$root/tmp/rudo.log"; }
[ "$(cat "$root/tmp/viewer.txt" 2>/dev/null)" = running ] || { report; fail "the viewer ended"; }
[ -s "$root/tmp/window.txt" ] || { report; fail "no window named 'RUDO - rec.asf'"; }

# Between the toolbar and the status bar the window shows the picture: the test pattern has
# many colours and a counter that moves; the empty video area is one colour.
geometry() { sed -n "s/^ *$1: *//p" "$root/tmp/window.txt"; }
x=$(geometry 'Absolute upper-left X') y=$(geometry 'Absolute upper-left Y')
w=$(geometry Width) h=$(geometry Height)
picture="${w}x$((h * 2 / 3))+$x+$((y + h / 6))"
for shot in 1 2; do
    in_root convert "/tmp/shot$shot.png" -crop "$picture" +repage "/tmp/picture$shot.png"
done
colours=$(in_root identify -format %k /tmp/picture2.png)
[ "$colours" -gt 20 ] || { report; fail "the picture shows $colours colours in $picture"; }
moved=$(in_root compare -metric AE /tmp/picture1.png /tmp/picture2.png null: 2>&1 || true)
awk '{exit !($1 > 0)}' <<<"$moved" || { report; fail "the picture did not move: $moved"; }
echo "deb in a fresh $suite root: installed, --version answered, played ($colours colours," \
     "$moved pixels changed in a second)"
