"""A file renamed while paused stays the viewer's file under its new name."""

import os
import time

from harness import ViewerTest, main, read_resume


class RenamePaused(ViewerTest):
    def test_rename_while_paused_then_play_on(self):
        old = self.recording("a.asf", 60)
        new = os.path.join(self.dir, "renamed.asf")
        with self.viewer(old) as viewer:
            viewer.wait_for_position(at_least=5)
            viewer.key("space")
            time.sleep(1.5)
            paused = viewer.wait_for_position()
            time.sleep(1.5)
            self.assertEqual(paused, viewer.wait_for_position(), "space did not pause")
            viewer.press("Rename File")
            dialog = viewer.wait_for("dialog", "Rename a.asf")
            viewer.type("renamed.asf")
            viewer.key("Return")
            viewer.wait_closed(dialog)
            self.assertTrue(os.path.exists(new), "the file was not renamed")
            viewer.wait_title("RUDO - renamed.asf")
            self.assertFalse(viewer.video_is_moving(), "the renamed file is no longer paused")
            viewer.press("Play")
            resumed = viewer.wait_for_position(at_least=1)
            self.assertLessEqual(abs(resumed - paused), 3,
                                 f"paused at {paused} s, played on from {resumed} s")
            viewer.press("Stop")
            viewer.press("Exit")
            self.assertIsNotNone(viewer.wait_exit(10), "rudo did not end")
        self.assertGreater(int(read_resume(viewer.config_home).get(new, 0)), 0)


if __name__ == "__main__":
    main()
