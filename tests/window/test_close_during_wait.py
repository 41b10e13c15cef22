"""Closing the window while it waits for a file to appear ends the program at once."""

import os
import signal
import time

from harness import ViewerTest, main, settings_path

CLOSINGS = {
    "Exit button": lambda viewer: viewer.press("Exit"),
    "window manager": lambda viewer: viewer.close_by_window_manager(),
    "SIGTERM": lambda viewer: viewer.signal(signal.SIGTERM),
}


class CloseDuringWait(ViewerTest):
    def test_program_ends_within_a_second_of_the_close(self):
        for route, close in CLOSINGS.items():
            with self.subTest(route), self.viewer(os.path.join(self.dir, "not-yet.asf")) as viewer:
                time.sleep(1.5)
                close(viewer)
                seconds = viewer.wait_exit(3)
                self.assertIsNotNone(seconds, "still running 3 s after the close")
                self.assertLess(seconds, 1.0)
                self.assertTrue(os.path.exists(settings_path(viewer.config_home)),
                                "the settings were not saved")


if __name__ == "__main__":
    main()
