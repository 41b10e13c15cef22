"""The File menu follows the remembered files as they change while the viewer runs, and an
item opens the file it shows."""

import os

import pyatspi

from harness import SCREEN, ViewerTest, first_of, main, read_resume, run, text_of, write_resume


class RecentFiles(ViewerTest):
    def test_items_follow_changes_and_open_their_file(self):
        a, b, c, n = (self.recording(name, 30) for name in ("a.asf", "b.asf", "c.asf", "n.asf"))
        # (the [Resume] section, or None to delete b.asf; the items after Close, by file name)
        steps = [
            ({a: 20, b: 5, c: 25}, ["-", "b.asf", "-", "c.asf", "a.asf"]),
            # A new file heads its group.
            ({a: 20, b: 5, c: 25, n: 3}, ["-", "n.asf", "b.asf", "-", "c.asf", "a.asf"]),
            # Watched on, b.asf joins the other group.
            ({a: 20, b: 22, c: 25, n: 3}, ["-", "n.asf", "-", "c.asf", "b.asf", "a.asf"]),
            (None, ["-", "n.asf", "-", "c.asf", "a.asf"]),
        ]
        with self.viewer(resume=steps[0][0]) as viewer:
            for resume, expected in steps:
                if resume is None:
                    os.remove(b)
                else:
                    write_resume(viewer.config_home, resume)
                self.assertEqual(expected, self.listed(viewer), resume)
            self.assertNotIn(b, read_resume(viewer.config_home), "the gone file is remembered")

            # By keys: past Open, Next File, Close, n.asf and c.asf to a.asf.
            viewer.open_menu("File")
            viewer.key(*["Down"] * 6, "Return")
            self.answer_resume(viewer, "00:20", "a.asf")
            # c.asf's item stood for a line between the groups at first.
            chosen = [item for item in viewer.open_menu("File") if item.name.endswith("/c.asf")]
            viewer.click(chosen[0])
            self.answer_resume(viewer, "00:25", "c.asf")

    def test_a_list_longer_than_the_screen_reaches_every_item(self):
        last = self.recording("last.asf", 30)
        others = [os.path.join(self.dir, f"r{number:03}.asf") for number in range(300)]
        for path in others:
            open(path, "w").close()
        # The file remembered first stands lowest in its group, the last item of the menu.
        resume = {last: 5, **{path: 5 for path in others}}
        width, height = (int(size) for size in SCREEN.split("x")[:2])
        with self.viewer(resume=resume) as viewer:
            menu = viewer.open_menu("File")[0].parent
            box = menu.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            self.assertLessEqual(box.x + box.width, width, "the menu runs off the screen")
            self.assertLessEqual(box.y + box.height, height, "the menu runs off the screen")
            # Up from the top goes round to the last item.
            viewer.key("Up", "Return")
            self.answer_resume(viewer, "00:05", "last.asf")

            # By mouse: the wheel scrolls the menu down until its last item is the lowest one
            # shown, and a click on it opens it. The menu may move as it scrolls: a file row
            # scrolled in for a separator is higher.
            menu = viewer.open_menu("File")[0].parent
            box = menu.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            viewer.move_to(box.x + box.width // 2, box.y + box.height // 2)
            run("xdotool", "click", "--repeat", str(len(others) + 40), "--delay", "5", "5")
            item = [element for element in menu if element.name.endswith("/last.asf")][0]
            row = item.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            box = menu.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            self.assertGreater(row.y + 2 * row.height, box.y + box.height,
                               "the last file is not the lowest item shown")
            self.assertLessEqual(box.y + box.height, height, "the menu runs off the screen")
            viewer.click(item)
            # Its place is where the keys' opening of it stopped.
            self.answer_resume(viewer, None, "last.asf")

    def answer_resume(self, viewer, place, name):
        """The opened file's remembered place is offered (any place for None); it is the file
        the title names."""
        question = viewer.wait_for("dialog", "Resume play from ...")
        if place is not None:
            self.assertEqual(place, text_of(first_of(question, "text")))
        viewer.dismiss(question)
        viewer.wait_title(f"RUDO - {name}")

    def listed(self, viewer):
        """The File menu's items after Close: "-" for a line between groups, else the file name.

        Qt draws separators side by side as one line."""
        items = viewer.open_menu("File")
        names = ["-" if item.getRoleName() == "separator" else item.name for item in items]
        viewer.dismiss(items[0].parent)
        after = names[names.index("Close") + 1:]
        lines = [name for i, name in enumerate(after) if name != "-" or after[i - 1:i] != ["-"]]
        return [name if name == "-" else name.rsplit("/", 1)[-1] for name in lines]


if __name__ == "__main__":
    main()
