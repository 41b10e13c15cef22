"""Frame step in the real window: every press of "." shows the next picture, in a finished
recording as in one still being written, whether it was playing or paused before."""

import os
import subprocess
import time

from harness import (ViewerTest, end_with_this_process, is_checked, main, stop_process,
                     wait_until)

PRESSES = 5
# The picture of a step is up within a few hundredths of a second; a second leaves no doubt.
SETTLE_SECONDS = 1.0


def start_growing_recording(path):
    """ffmpeg writing a recording in real time, once the file holds a few seconds."""
    writer = subprocess.Popen(
        ["ffmpeg", "-loglevel", "error", "-nostdin", "-y", "-re",
         "-f", "lavfi", "-i", "testsrc=size=320x240:rate=25",
         "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100", "-t", "120",
         "-c:v", "wmv2", "-b:v", "500k", "-c:a", "wmav2", "-b:a", "64k", "-ac", "2",
         "-flush_packets", "1", path], preexec_fn=end_with_this_process)
    wait_until(lambda: os.path.exists(path) and os.path.getsize(path) > 200_000, 30,
               "the growing recording past 200 kB")
    return writer


class FrameStep(ViewerTest):
    def test_every_press_moves_the_picture(self):
        finished = self.recording("finished.asf", 30)
        for growing in (False, True):
            for paused_first in (False, True):
                with self.subTest(growing=growing, paused_first=paused_first):
                    writer = None
                    path = finished
                    if growing:
                        path = os.path.join(self.dir, f"growing-{paused_first}.asf")
                        writer = start_growing_recording(path)
                    try:
                        self.check_steps(path, paused_first)
                    finally:
                        if writer:
                            stop_process(writer)

    def check_steps(self, path, paused_first):
        with self.viewer(path) as viewer:
            viewer.wait_for_position(at_least=2)
            box = viewer.video_box()
            if paused_first:
                viewer.key("space")
                wait_until(lambda: is_checked(viewer.control("Pause")), 5, "paused")
                time.sleep(SETTLE_SECONDS)
            pictures = [viewer.desktop.pixels(*box)]
            for _ in range(PRESSES):
                viewer.key("period")
                wait_until(lambda: is_checked(viewer.control("Pause")), 5,
                           "the Pause button down after a frame step")
                time.sleep(SETTLE_SECONDS)
                pictures.append(viewer.desktop.pixels(*box))
            self.assertFalse(viewer.video_is_moving(), "the picture moves after the steps")
            unchanged = [press for press in range(1, PRESSES + 1)
                         if pictures[press] == pictures[press - 1]]
            self.assertEqual(unchanged, [], "presses that left the picture as it was")


if __name__ == "__main__":
    main()
