"""Closing while the resume question waits for an answer keeps the remembered position.

The question is modal: Qt ignores the window manager's close of the main window meanwhile
and the toolbar cannot be reached, so the ways left to close the viewer are the signals a
session sends at logout, or a terminal when it goes away.
"""

import signal
import time

from harness import ViewerTest, first_of, is_showing, main, read_resume, text_of

CLOSINGS = [signal.SIGTERM, signal.SIGHUP]


class ResumeQuestion(ViewerTest):
    def test_closing_before_the_answer_keeps_the_position(self):
        recording = self.recording("t60.asf", 60)
        for closing in CLOSINGS:
            with self.subTest(closing.name):
                with self.viewer(recording, resume={recording: 40}) as viewer:
                    question = viewer.wait_for("dialog", "Resume play from ...")
                    self.assertEqual("00:40", text_of(first_of(question, "text")))
                    # The file plays on under the question meanwhile.
                    time.sleep(3)
                    self.assertTrue(is_showing(question))
                    viewer.signal(closing)
                    self.assertIsNotNone(viewer.wait_exit(10), "rudo did not end")
                self.assertEqual("40", read_resume(viewer.config_home).get(recording))


if __name__ == "__main__":
    main()
