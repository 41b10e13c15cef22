"""The viewing commands beyond the recorder's own answer their keys in the real window, after a
menu was closed with Escape as after anything else."""

import glob
import os

from harness import ViewerTest, is_checked, main, status_position, wait_until


class ViewingKeys(ViewerTest):
    def test_snapshot_frame_step_and_end(self):
        recording = self.recording("rec.asf", 30)
        pictures = os.path.join(self.dir, "Pictures")
        with self.viewer(recording, pictures=pictures) as viewer:
            viewer.wait_for_position(at_least=2)
            viewer.open_menu("Options")
            viewer.key("Escape")

            viewer.key("shift+s")
            shots = wait_until(lambda: glob.glob(os.path.join(pictures, "*.png")) or None, 5,
                               "a snapshot in the pictures folder")
            self.assertRegex(os.path.basename(shots[0]), r"^rec 00-00-\d\d\.png$")

            viewer.key("period")
            wait_until(lambda: is_checked(viewer.control("Pause")), 5,
                       "the Pause button down after a frame step")

            # A finished file: ten seconds before its end, still paused.
            viewer.key("End")
            wait_until(lambda: status_position(viewer.status_text()) == 20, 5,
                       "the position at 00:00:20")
            self.assertTrue(is_checked(viewer.control("Pause")))


if __name__ == "__main__":
    main()
