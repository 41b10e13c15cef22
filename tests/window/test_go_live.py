"""Go Live (End) on a file that was stopped plays it from ten seconds before its end, at
normal speed; Play works after it as ever."""

from harness import ViewerTest, is_checked, main, status_position, wait_until


class GoLive(ViewerTest):
    def test_go_live_after_stop_plays_near_the_end(self):
        recording = self.recording("a.asf", 60)
        with self.viewer(recording) as viewer:
            viewer.wait_for_position(at_least=2)
            viewer.press("Stop")
            wait_until(lambda: not viewer.video_is_moving(), 5, "the picture to stop")
            viewer.focus()
            viewer.key("End")
            position = viewer.wait_for_position(at_least=45, timeout=10)
            self.assertLessEqual(position, 55, "not ten seconds before the end")
            self.assertFalse(is_checked(viewer.control("Fast Forward")),
                             "fast forward left on")
            self.assertTrue(viewer.video_is_moving(), "nothing plays after Go Live")
            before = status_position(viewer.status_text())
            wait_until(lambda: status_position(viewer.status_text()) > before, 5,
                       "the position to move on")
            viewer.press("Stop")
            viewer.press("Play")
            viewer.wait_for_position(at_least=1, timeout=10)
            self.assertTrue(viewer.video_is_moving(), "Play after Go Live plays nothing")
            viewer.press("Exit")
            self.assertIsNotNone(viewer.wait_exit(10), "rudo did not end")


if __name__ == "__main__":
    main()
