"""With its start-up trace on, the viewer marks each step from launch to the picture, once and
in order, on the clock a benchmark watching the screen reads."""

import os
import re
import time
from unittest import mock

from harness import ViewerTest, main

STEPS = ["start", "application", "video output chosen", "player", "window", "shown", "play",
         "playing", "video output"]


class StartupTrace(ViewerTest):
    def test_each_step_is_marked_once_in_order(self):
        path = self.recording("a.asf", 10)
        launched = time.monotonic() * 1000
        with mock.patch.dict(os.environ, QT_LOGGING_RULES="rudo.startup.debug=true"), \
                self.viewer(path) as viewer:
            viewer.wait_for_position(1)
            marks = re.findall(r"^rudo\.startup: ([\d.]+) ms (.+)$", viewer.stderr(), re.M)
        self.assertEqual(STEPS, [step for _, step in marks])
        times = {step: float(ms) for ms, step in marks}
        self.assertEqual(sorted(times.values()), list(times.values()))
        self.assertGreater(times["start"], launched)
        self.assertLess(times["start"], time.monotonic() * 1000)
        # The auto-start's one-second count-down lies between the window and the playing.
        self.assertGreaterEqual(times["play"] - times["window"], 950)


if __name__ == "__main__":
    main()
