"""A conversion of a recording still being written says in its window that the output holds
only a part, while one of a finished recording does not."""

import os

from harness import ViewerTest, main, stop_process, wait_until
from test_frame_step import start_growing_recording

NOTICE = "The recording is still being written"


class GrowingConversion(ViewerTest):
    def test_the_window_tells_a_partial_output(self):
        for growing in (True, False):
            with self.subTest(growing=growing):
                writer = None
                if growing:
                    path = os.path.join(self.dir, "live.asf")
                    writer = start_growing_recording(path)
                else:
                    path = self.recording("finished.asf", 30)
                try:
                    self.assertEqual(self.converted(path), growing)
                finally:
                    if writer:
                        stop_process(writer)

    def converted(self, path):
        """Extracts the sound by keyboard; whether the converter's window told a part."""
        with self.viewer(path) as viewer:
            viewer.wait_for_position(at_least=1)
            viewer.key("alt+t")
            viewer.wait_for("popup menu", match=lambda e: e.parent.name == "Tools", timeout=5)
            viewer.key("e")
            save = viewer.wait_for("dialog", "Extract Audio as MP3 File")
            viewer.key("Return")
            viewer.wait_closed(save)
            wait_until(lambda: viewer.find("label", match=lambda e: e.name.startswith(
                "Finished with exit code 0")), 60, "the conversion finished")
            self.assertGreater(os.path.getsize(os.path.splitext(path)[0] + ".mp3"), 0)
            return viewer.find("label", match=lambda e: e.name.startswith(NOTICE)) is not None


if __name__ == "__main__":
    main()
