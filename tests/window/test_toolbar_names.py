"""A screen reader names every toolbar control by its hint."""

from harness import ViewerTest, main

TOOLBAR = ["Open", "Play", "Pause", "Stop", "Back 10 seconds", "Skip 30 seconds", "Jump To ...",
           "Fast Forward", "Mute", "Volume", "Delete File", "Rename File", "Exit"]


class ToolbarNames(ViewerTest):
    def test_every_control_is_named_by_its_hint(self):
        with self.viewer() as viewer:
            # The first button of the window is on the toolbar, with all the others beside it.
            toolbar = viewer.wait_for("push button").parent
            self.assertEqual(TOOLBAR, [element.name for element in toolbar])


if __name__ == "__main__":
    main()
