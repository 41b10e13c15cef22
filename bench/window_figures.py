"""Watches an X screen for bench/window-figures.sh.

  first-frame DISPLAY LOG -- COMMAND...
      Starts COMMAND (its standard error to LOG) and prints "first_frame SECONDS" once the
      screen shows the test recording's picture, then "milestone NAME SECONDS" for every
      line "rudo.startup: <t> ms <name>" in LOG, all counted from the launch. Stops COMMAND.
  picture-window DISPLAY NAME
      Waits until the largest innermost window of a top-level window whose WM_CLASS or title
      is NAME shows the picture and prints "ID WIDTH HEIGHT TOP_LEVEL_ID": ID is the window
      the player draws in.
  mpv-pause SOCKET
      Pauses the mpv whose JSON IPC server listens on SOCKET, and returns once it reports
      itself paused.

The picture is told by its colours: ffmpeg's testsrc is mostly saturated bars, while the
viewer's own window is grey, its video area black, and the only saturated parts of its UI
(the progress strip, the volume bar) are far smaller than the threshold.
"""

import json
import re
import signal
import socket
import subprocess
import sys
import time

from Xlib import X, display, error

POLL_SECONDS = 0.015
TIMEOUT_SECONDS = 30
# The watcher shares two cores with what it watches: of the window it reads, it looks at
# every STEP-th pixel of every STEP-th row, some 4 ms of CPU for the viewer's 535x489 window.
STEP = 8
# A pixel is saturated when its brightest and darkest channels are this far apart.
SATURATION = 128
# 40 % of a 320x240 frame: a little over half of what one testsrc frame has (76 %).
PICTURE_PIXELS = 0.40 * 320 * 240
TRACE = re.compile(r"^rudo\.startup: ([0-9.]+) ms (.+)$")


def saturated_pixels(dpy, x, y, width, height):
    """Estimated count of saturated pixels in a rectangle of the screen."""
    screen = dpy.screen()
    x0, y0 = max(x, 0), max(y, 0)
    x1 = min(x + width, screen.width_in_pixels)
    y1 = min(y + height, screen.height_in_pixels)
    if x1 <= x0 or y1 <= y0:
        return 0
    image = screen.root.get_image(x0, y0, x1 - x0, y1 - y0, X.ZPixmap, 0xFFFFFFFF)
    data = image.data
    line = len(data) // (y1 - y0)
    count = 0
    for row in range(0, y1 - y0, STEP):
        pixels = data[row * line:row * line + (x1 - x0) * 4]
        # Depth 24 comes as 32-bit pixels, blue first.
        for b, g, r in zip(pixels[0::4 * STEP], pixels[1::4 * STEP], pixels[2::4 * STEP]):
            if max(r, g, b) - min(r, g, b) >= SATURATION:
                count += 1
    return count * STEP * STEP


def top_levels(dpy):
    """(window, x, y, width, height) of the mapped top-level windows big enough to matter."""
    found = []
    for window in dpy.screen().root.query_tree().children:
        try:
            if window.get_attributes().map_state != X.IsViewable:
                continue
            geometry = window.get_geometry()
        except error.XError:  # gone meanwhile
            continue
        if geometry.width >= 64 and geometry.height >= 64:
            found.append((window, geometry.x, geometry.y, geometry.width, geometry.height))
    return found


def picture_shown(dpy):
    for _, x, y, width, height in top_levels(dpy):
        try:
            if saturated_pixels(dpy, x, y, width, height) >= PICTURE_PIXELS:
                return True
        except error.XError:
            continue
    return False


def stop(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def first_frame(display_name, log, command):
    dpy = display.Display(display_name)  # connected before the launch, not during it
    with open(log, "w") as errors:
        launched = time.monotonic()
        process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=errors)
        try:
            while not picture_shown(dpy):
                if process.poll() is not None:
                    sys.exit(f"{command[0]} ended ({process.returncode}) before a picture")
                if time.monotonic() - launched > TIMEOUT_SECONDS:
                    sys.exit(f"no picture from {command[0]} in {TIMEOUT_SECONDS} s")
                time.sleep(POLL_SECONDS)
            shown = time.monotonic()
        finally:
            stop(process)
    print(f"first_frame {shown - launched:.4f}")
    with open(log, errors="replace") as errors:
        for line in errors:
            match = TRACE.match(line.strip())
            if match:
                name = match.group(2).strip().replace(" ", "_")
                print(f"milestone {name} {float(match.group(1)) / 1000 - launched:.4f}")


def innermost(window):
    """The largest window in window's tree that has no children of its own."""
    children = window.query_tree().children
    if not children:
        geometry = window.get_geometry()
        return window, geometry.width, geometry.height
    leaves = [innermost(child) for child in children]
    return max(leaves, key=lambda leaf: leaf[1] * leaf[2])


def picture_window(display_name, name):
    dpy = display.Display(display_name)
    deadline = time.monotonic() + TIMEOUT_SECONDS
    while time.monotonic() < deadline:
        for window, *_ in top_levels(dpy):
            try:
                names = (*(window.get_wm_class() or ()), window.get_wm_name())
                if name not in names:
                    continue
                leaf, width, height = innermost(window)
                where = dpy.screen().root.translate_coords(leaf, 0, 0)
                if saturated_pixels(dpy, where.x, where.y, width, height) >= PICTURE_PIXELS:
                    print(f"{leaf.id:#x} {width} {height} {window.id:#x}")
                    return
            except error.XError:
                continue
        time.sleep(0.1)
    sys.exit(f"no window of class or title {name} showed the picture in {TIMEOUT_SECONDS} s")


def mpv_request(connection, replies, command):
    """Sends one command and returns its reply's data; events that come between are skipped."""
    connection.sendall(json.dumps({"command": command}).encode() + b"\n")
    while True:
        for line in replies:
            message = json.loads(line)
            if "event" not in message:
                if message.get("error") != "success":
                    sys.exit(f"mpv answered {command} with {message}")
                return message.get("data")
        sys.exit(f"mpv closed its IPC socket after {command}")


def mpv_pause(path):
    with socket.socket(socket.AF_UNIX) as connection:
        connection.connect(path)
        replies = connection.makefile("r")
        mpv_request(connection, replies, ["set_property", "pause", True])
        deadline = time.monotonic() + 5
        while not mpv_request(connection, replies, ["get_property", "pause"]):
            if time.monotonic() > deadline:
                sys.exit(f"the mpv of {path} does not report itself paused")
            time.sleep(0.1)


def main(argv):
    # A stopped script stops what it started: SIGTERM unwinds through stop().
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("stopped"))
    if len(argv) > 4 and argv[1] == "first-frame" and argv[4] == "--":
        first_frame(argv[2], argv[3], argv[5:])
    elif len(argv) == 4 and argv[1] == "picture-window":
        picture_window(argv[2], argv[3])
    elif len(argv) == 3 and argv[1] == "mpv-pause":
        mpv_pause(argv[2])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
