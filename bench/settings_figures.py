#!/usr/bin/env python3
"""Figures of the settings file under faults: a full disk, two viewers ending at the same
moment, writers killed during their writes, and the close with a 50 MB rudo.ini.

Run by bench/settings-figures.sh under an X server of its own; prints `name: value unit` lines,
and exits with status 1 when anything was lost (tests/scripts/test_settings_faults.sh).
Usage: settings_figures.py RUDO TEST_INI_FILE [TRIALS] [KILLS]
"""
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

RUDO, TEST_INI_FILE = sys.argv[1], sys.argv[2]
TRIALS = int(sys.argv[3]) if len(sys.argv) > 3 else 60
KILLS = int(sys.argv[4]) if len(sys.argv) > 4 else 1000
WORK = tempfile.mkdtemp(prefix="rudo-settings-figures-")
LEFTOVER = re.compile(r"^rudo\.ini\.[A-Za-z0-9]{6}$")


PROBLEMS = []


def figure(name, value, unit=""):
    print(f"{name}: {value} {unit}".rstrip(), flush=True)


def expect(holds, what):
    if not holds:
        PROBLEMS.append(what)


def make_recording(path, seconds):
    subprocess.run(["ffmpeg", "-loglevel", "error", "-nostdin", "-y", "-f", "lavfi", "-i",
                    "testsrc=size=320x240:rate=25", "-f", "lavfi", "-i",
                    "sine=frequency=440:sample_rate=44100", "-t", str(seconds), "-c:v", "wmv2",
                    "-b:v", "500k", "-c:a", "wmav2", "-b:a", "64k", "-ac", "2", path], check=True)


def settings_home(name, contents):
    home = os.path.join(WORK, name)
    os.makedirs(os.path.join(home, "Quellin"), exist_ok=True)
    with open(os.path.join(home, "Quellin", "rudo.ini"), "wb") as f:
        f.write(contents)
    return home


def viewer_env(home):
    env = dict(os.environ, XDG_CONFIG_HOME=home)
    env.pop("WAYLAND_DISPLAY", None)
    return env


def start_viewer(home, recording=None):
    args = [RUDO] + ([recording] if recording else [])
    return subprocess.Popen(args, env=viewer_env(home), stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)


def window_titles():
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "."],
                         capture_output=True, text=True).stdout.split()
    titles = []
    for window in out:
        name = subprocess.run(["xdotool", "getwindowname", window], capture_output=True,
                              text=True).stdout.strip()
        titles.append(name)
    return titles


def wait_for_title(predicate, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if any(predicate(t) for t in window_titles()):
            return True
        time.sleep(0.2)
    return False


def resume_entries(path):
    entries = {}
    section = None
    with open(path, "rb") as f:
        for line in re.split(rb"\r\n|\n|\r", f.read()):
            text = line.strip()
            if text.startswith(b"["):
                section = text[1:].split(b"]")[0].strip().lower()
            elif section == b"resume" and b"=" in line:
                key, value = line.split(b"=", 1)
                entries[key.strip().decode("utf-8", "replace")] = value.strip()
    return entries


def full_disk():
    """The settings folder on a small file system that is full; the viewer starts and is
    closed. Needs root for the mount."""
    if os.geteuid() != 0:
        figure("full disk", "skipped (needs root)")
        return
    before = b"[Viewer]\nTop=40\nLeft=60\n[Resume]\n" + b"".join(
        b"/rec/chunk %d.asf=%d\n" % (i, i) for i in range(300))
    home = os.path.join(WORK, "full")
    folder = os.path.join(home, "Quellin")
    os.makedirs(folder)
    subprocess.run(["mount", "-t", "tmpfs", "-o", "size=%d" % (len(before) * 4 + 65536),
                    "tmpfs", folder], check=True)
    try:
        with open(os.path.join(folder, "rudo.ini"), "wb") as f:
            f.write(before)
        page = 0
        try:
            while True:
                with open(os.path.join(folder, f"filler {page}"), "wb", buffering=0) as f:
                    f.write(b"f" * 4096)
                page += 1
        except OSError:
            os.remove(os.path.join(folder, f"filler {page}"))
        # One page free: room for the lock, none for the new file.
        os.remove(os.path.join(folder, f"filler {page - 1}"))
        viewer = start_viewer(home)
        shown = wait_for_title(lambda t: t == "rudo", 20)
        time.sleep(1)
        subprocess.run(["import", "-window", "root", os.path.join(WORK, "full-disk.png")])
        viewer.send_signal(signal.SIGTERM)
        viewer.wait(timeout=20)
        with open(os.path.join(folder, "rudo.ini"), "rb") as f:
            after = f.read()
        left = sorted(n for n in os.listdir(folder) if LEFTOVER.match(n))
        figure("full disk: rudo.ini after start and close",
               "unchanged" if after == before else f"CHANGED ({len(after)} of {len(before)} bytes)")
        figure("full disk: the error box shown at start", "yes" if shown else "no")
        figure("full disk: temporary files left", len(left))
        expect(after == before and shown and not left, "the full disk lost or left something")
        shutil.copy(os.path.join(WORK, "full-disk.png"), "/tmp/rudo-full-disk.png")
    finally:
        subprocess.run(["umount", "-l", folder])


def two_viewers():
    """Two viewers on one settings file, each playing its own recording, ended by SIGTERM at
    the same moment, as at a logout."""
    recordings = [os.path.join(WORK, f"{name}.asf") for name in ("a", "b")]
    for path in recordings:
        make_recording(path, 30)
    lost = 0
    trials_losing = 0
    for trial in range(TRIALS):
        home = settings_home(f"two-{trial}", b"[Viewer]\nTop=100\n[Resume]\n/rec/kept.asf=77\n")
        viewers = [start_viewer(home, path) for path in recordings]
        # Both open their file after a second and count from there; by 4 s each has a place.
        time.sleep(4 + random.random())
        for viewer in viewers:
            viewer.send_signal(signal.SIGTERM)
        for viewer in viewers:
            viewer.wait(timeout=30)
        entries = resume_entries(os.path.join(home, "Quellin", "rudo.ini"))
        missing = [k for k in recordings + ["/rec/kept.asf"]
                   if k not in entries or entries[k] in (b"", b"0")]
        lost += len(missing)
        trials_losing += bool(missing)
        shutil.rmtree(home)
    figure("two viewers ended at once: trials", TRIALS)
    figure("two viewers ended at once: trials losing an entry", trials_losing)
    figure("two viewers ended at once: entries lost", lost)
    expect(lost == 0, "two viewers ended at once lost entries")


def killed_writers():
    """The writer of the unit test, killed with SIGKILL at random moments of its writes; each
    new writer first clears away what killed ones left, as the viewer does at its start."""
    folder = os.path.join(WORK, "killed")
    os.makedirs(folder)
    path = os.path.join(folder, "rudo.ini")
    confirmed = -1
    whole = 0
    entries_lost = 0
    leftovers_seen = 0

    def expected(last):
        return b"[Resume]\n" + b"".join(
            b"/media/rec/chunk %d.asf=%d\n" % (i, i) for i in range(last + 1))

    for kill in range(KILLS):
        child = subprocess.Popen([TEST_INI_FILE, "--ini-writer-child", path, str(confirmed + 1)],
                                 stdout=subprocess.PIPE)
        child.stdout.readline()
        time.sleep(random.random() * 0.008)
        child.kill()
        output = child.communicate()[0]
        reported = [int(x) for x in output.split(b"\n")[:-1] if x.strip().isdigit()]
        confirmed = max([confirmed + 1] + reported)
        with open(path, "rb") as f:
            bytes_now = f.read()
        if bytes_now in (expected(confirmed), expected(confirmed + 1)):
            whole += 1
        entries = resume_entries(path)
        entries_lost += sum(1 for i in range(confirmed + 1)
                            if entries.get(f"/media/rec/chunk {i}.asf") != str(i).encode())
        leftovers_seen += sum(1 for n in os.listdir(folder) if LEFTOVER.match(n))
    # The next start clears what the last kill left.
    child = subprocess.Popen([TEST_INI_FILE, "--ini-writer-child", path, str(confirmed + 1)],
                             stdout=subprocess.PIPE)
    child.stdout.readline()
    child.kill()
    child.communicate()
    left = [n for n in os.listdir(folder) if LEFTOVER.match(n)]
    figure("kill -9 during writes: kills", KILLS)
    figure("kill -9 during writes: files whole after the kill", whole)
    figure("kill -9 during writes: confirmed entries lost", entries_lost)
    figure("kill -9 during writes: temporary files found right after a kill", leftovers_seen)
    figure("kill -9 during writes: temporary files left after the next start", len(left))
    expect(whole == KILLS and entries_lost == 0 and not left, "a killed writer lost or left something")


def close_time(name, contents, runs=3):
    """From SIGTERM to the end of a viewer playing a recording, the median of runs."""
    recording = os.path.join(WORK, "close.asf")
    if not os.path.exists(recording):
        make_recording(recording, 30)
    times = []
    for run in range(runs):
        home = settings_home(f"close-{name}-{run}", contents)
        viewer = start_viewer(home, recording)
        wait_for_title(lambda t: t.startswith("RUDO - "), 60)
        time.sleep(3)
        started = time.monotonic()
        viewer.send_signal(signal.SIGTERM)
        viewer.wait(timeout=60)
        times.append(time.monotonic() - started)
        entries = resume_entries(os.path.join(home, "Quellin", "rudo.ini"))
        if entries.get(recording, b"0") in (b"", b"0"):
            figure(f"close with {name} rudo.ini", "LOST the place")
            expect(False, f"the close with {name} rudo.ini lost the place")
        shutil.rmtree(home)
    times.sort()
    figure(f"close with {name} rudo.ini", "%.2f" % times[len(times) // 2], "s")


def main():
    which = os.environ.get("RUDO_SETTINGS_FIGURES", "disk,two,kill,close").split(",")
    try:
        if "disk" in which:
            full_disk()
        if "close" in which:
            close_time("a small", b"[Viewer]\nTop=100\n")
            big = b"[Viewer]\nTop=100\n[Resume]\n" + b"".join(
                b"/media/recordings/2026/chunk %07d.asf=%d\n" % (i, i % 3600)
                for i in range(1100000))
            figure("large rudo.ini", "%.1f" % (len(big) / 1e6), "MB")
            close_time("a 50 MB", big)
        if "two" in which:
            two_viewers()
        if "kill" in which:
            killed_writers()
    finally:
        shutil.rmtree(WORK, ignore_errors=True)
    for problem in PROBLEMS:
        print("FAIL:", problem, flush=True)
    sys.exit(1 if PROBLEMS else 0)


main()
