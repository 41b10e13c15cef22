"""The menu shortcuts work at every moment, whatever the person did before."""

from harness import ViewerTest, is_checked, is_showing, key_bindings, main, wait_until

JUMP_TITLES = ("Jump to ...", "Resume play from ...")


def close_menu_by_escape(viewer):
    viewer.open_menu("File")
    viewer.key("Escape")


def close_menu_by_click_elsewhere(viewer):
    viewer.open_menu("File")
    viewer.click_video()


def choose_a_menu_item(viewer):
    viewer.choose("Options", "Autoplay Chunk Files")


def close_dialog(viewer):
    viewer.choose("Help", "About")
    viewer.dismiss(viewer.wait_for("alert", "Information"))


def full_screen(viewer):
    viewer.key("f")
    wait_until(lambda: not is_showing(viewer.control("Open")), 5, "the toolbar hidden")


def pointer_over_video(viewer):
    viewer.move_to(*viewer.video_center())


MOMENTS = [close_menu_by_escape, close_menu_by_click_elsewhere, choose_a_menu_item,
           close_dialog, full_screen, pointer_over_video]


def shows_key(item, key):
    """Whether the menu item shows key, after a tab in its text or as its key binding."""
    shown = item.name.split("\t")[1:] + key_bindings(item)
    return key.lower() in (text.lower() for text in shown)


class Shortcuts(ViewerTest):
    def setUp(self):
        super().setUp()
        self.first = self.recording("a.asf", 30)
        self.recording("b.asf", 30)

    def test_shortcuts_work_after_each_moment(self):
        for moment in MOMENTS:
            with self.subTest(moment.__name__), self.viewer(self.first) as viewer:
                viewer.wait_for_position()
                moment(viewer)
                self.check_shortcuts(viewer)
                self.assertNotIn("Ambiguous shortcut overload", viewer.stderr())

    def check_shortcuts(self, viewer):
        viewer.key("ctrl+o")
        viewer.dismiss(viewer.wait_for("dialog", "Open"))
        for key in ("ctrl+j", "ctrl+g"):
            viewer.key(key)
            viewer.dismiss(viewer.wait_for("dialog", match=lambda e: e.name in JUMP_TITLES))
        viewer.key("ctrl+f")
        self.assertTrue(is_checked(viewer.control("Fast Forward")), "ctrl+f left it unpressed")
        viewer.key("ctrl+n")
        viewer.wait_title("RUDO - b.asf")

    def test_file_menu_shows_the_shortcuts(self):
        with self.viewer() as viewer:
            items = {item.name.split("\t")[0]: item for item in viewer.open_menu("File")}
            self.assertTrue(shows_key(items["Open ..."], "Ctrl+O"))
            self.assertTrue(shows_key(items["Next File"], "Ctrl+N"))


if __name__ == "__main__":
    main()
