"""Under a real window manager (openbox) the resume question shows its whole title, and
its controls keep their layout."""

import os
import shutil
import subprocess
import time
import unittest

import harness
from harness import ViewerTest, main, run

SHOT = os.environ.get("RUDO_RESUME_SHOT")
TITLE = "Resume play from ..."


def frame_width(window):
    """The width of the window manager's frame around the window."""
    extents = run("xprop", "-id", window, "_NET_FRAME_EXTENTS").split("=")[-1]
    left, right = (int(part) for part in extents.split(",")[:2])
    shown = run("xdotool", "getwindowgeometry", "--shell", window)
    width = int(dict(line.split("=") for line in shown.split())["WIDTH"])
    return left + width + right


class ResumeTitle(ViewerTest):
    @classmethod
    def setUpClass(cls):
        if not shutil.which("openbox") or not shutil.which("xprop"):
            raise unittest.SkipTest("needs openbox and xprop")
        super().setUpClass()
        cls.manager = subprocess.Popen(["openbox", "--sm-disable"], stderr=subprocess.DEVNULL,
                                       preexec_fn=harness.end_with_this_process)

    @classmethod
    def tearDownClass(cls):
        harness.stop_process(cls.manager)
        super().tearDownClass()

    def test_title_is_whole(self):
        recording = self.recording("t60.asf", 60)
        with self.viewer(recording, resume={recording: 40}) as viewer:
            question = viewer.wait_for("dialog", TITLE)
            window = harness.wait_until(
                lambda: run("xdotool", "search", "--name", "^Resume play").split(), 10,
                "the question's X window")[0]
            harness.wait_until(lambda: run("xprop", "-id", window, "_NET_FRAME_EXTENTS")
                               .count(",") == 3, 10, "the question framed")
            time.sleep(1)
            if SHOT:
                viewer.desktop.screenshot(SHOT)
            ok = harness.first_of(question, "push button", "OK")
            cancel = harness.first_of(question, "push button", "Cancel")
            box = question.queryComponent().getExtents(harness.pyatspi.DESKTOP_COORDS)
            left = cancel.queryComponent().getExtents(harness.pyatspi.DESKTOP_COORDS)
            right = ok.queryComponent().getExtents(harness.pyatspi.DESKTOP_COORDS)
            # The buttons as designed beside each other, moved together: the designed margins
            # are 22 pixels on the left and 13 on the right.
            self.assertGreater(box.width, 202, "the designed width cuts the title")
            self.assertEqual(right.x - left.x, 92)
            margins = (left.x - box.x, box.x + box.width - right.x - right.width)
            self.assertLessEqual(abs(margins[0] - margins[1] - 9), 1, margins)
            print("dialog width", box.width, "frame width", frame_width(window), flush=True)


if __name__ == "__main__":
    main()
