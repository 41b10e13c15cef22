"""Moving over the menus leaves the status bar's text in place."""

import os
import time

from harness import ViewerTest, main, status_position, wait_until


class MenuHover(ViewerTest):
    def test_text_stays_while_the_pointer_crosses_the_menus(self):
        # (case, command line, what the status bar shows before and while the menus are open)
        cases = [
            ("playing", [self.recording("a.asf", 60)],
             lambda text: status_position(text) is not None),
            ("waiting for a file", [os.path.join(self.dir, "not-yet.asf")],
             lambda text: text == "Opening not-yet.asf"),
        ]
        for case, arguments, expected in cases:
            with self.subTest(case), self.viewer(*arguments) as viewer:
                wait_until(lambda: expected(viewer.status_text()), 10, f"the status text {case}")
                seen = self.texts_while_hovering(viewer)
                self.assertTrue(all(expected(text) for text in seen), seen)

    def texts_while_hovering(self, viewer):
        """The status texts seen while the pointer rests on each item of two menus in turn."""
        seen = []
        for menu in ("File", "Options"):
            for item in viewer.open_menu(menu):
                if item.getRoleName() != "menu item":
                    continue
                viewer.hover(item)
                time.sleep(0.15)
                seen.append(viewer.status_text())
            viewer.key("Escape")
        return seen


if __name__ == "__main__":
    main()
