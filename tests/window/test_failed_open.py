"""A file that is gone when its recent-files item is clicked leaves the viewer coherent."""

import os

from harness import ViewerTest, first_of, main, read_resume, status_position, wait_until


class FailedOpen(ViewerTest):
    def test_missing_recent_file_leaves_no_mess(self):
        playing = self.recording("a.asf", 60)
        missing = self.recording("b.asf", 30)
        # Only a remembered file is listed; no position of a.asf can be mistaken for this one.
        with self.viewer(playing, resume={missing: 1000}) as viewer:
            viewer.wait_for_position(at_least=3)
            # The item is listed while the file exists; the file goes while the menu is open.
            # A long path is shown cut in the middle, so the item is known by its end.
            item = [e for e in viewer.open_menu("File") if e.name.endswith("b.asf")]
            self.assertTrue(item, "the recent file is not in the File menu")
            os.remove(missing)
            viewer.click(item[0])
            box = viewer.wait_for("alert", "Information")
            message = first_of(box, "label").name
            self.assertTrue(message.endswith(" not found"), message)
            viewer.dismiss(box, "OK")
            wait_until(lambda: self.coherent(viewer), 2,
                       "the old file playing with its position shown, or stopped")
            viewer.press("Stop")
            viewer.press("Exit")
            self.assertIsNotNone(viewer.wait_exit(10), "rudo did not end")
        positions = read_resume(viewer.config_home)
        self.assertIn(positions.get(missing), (None, "1000"),
                      "a position saved under the missing file")
        self.assertGreater(int(positions.get(playing, 0)), 0, "the played file's position is lost")

    def coherent(self, viewer):
        return (status_position(viewer.status_text()) is not None
                or not viewer.video_is_moving())


if __name__ == "__main__":
    main()
