"""At a scale factor of 2 on a 1280x800 screen the window opens whole, its status bar
included, at the designed place as at one saved on a larger desktop."""

import contextlib
import os
import re
import tempfile

import harness
from harness import ViewerTest, main, run

harness.SCREEN = "1280x800x24"
os.environ["QT_SCALE_FACTOR"] = "2"
SHOT = os.environ.get("RUDO_SCALED_SHOT")
WIDTH, HEIGHT = 1280, 800

STORED = {
    "designed place": "",
    "saved on a larger desktop": "[Viewer]\nTop=700\nLeft=1500\nWidth=900\nHeight=900\n",
}


def window_box(viewer):
    """x, y, width and height of the window on the screen, in the screen's pixels."""
    shown = run("xdotool", "getwindowgeometry", "--shell", viewer.window)
    values = dict(re.findall(r"(\w+)=(\d+)", shown))
    return tuple(int(values[name]) for name in ("X", "Y", "WIDTH", "HEIGHT"))


class ScaledScreen(ViewerTest):
    @contextlib.contextmanager
    def viewer_with_settings(self, text, *arguments):
        config_home = tempfile.mkdtemp(dir=self.dir, prefix="config-")
        os.makedirs(os.path.dirname(harness.settings_path(config_home)))
        with open(harness.settings_path(config_home), "w") as ini:
            ini.write(text)
        viewer = harness.Viewer(self.desktop, self.executable, arguments, config_home,
                                os.path.join(config_home, "stderr.txt"))
        try:
            viewer.wait_shown()
            yield viewer
        except BaseException:
            type(self).keep_folder = True
            print("\nscreenshot:", self.desktop.screenshot(
                os.path.join(config_home, "failure.png")), flush=True)
            raise
        finally:
            viewer.stop()

    def test_window_fits_the_screen(self):
        recording = self.recording("a.asf", 30)
        for case, text in STORED.items():
            with self.subTest(case), self.viewer_with_settings(text, recording) as viewer:
                viewer.wait_for_position(at_least=1)
                x, y, width, height = window_box(viewer)
                self.assertGreaterEqual(min(x, y), 0)
                self.assertLessEqual(x + width, WIDTH)
                self.assertLessEqual(y + height, HEIGHT)
                self.assertIsNotNone(viewer.find("status bar"), "the status bar is not shown")
                if SHOT:
                    viewer.desktop.screenshot(f"{SHOT}-{case.replace(' ', '-')}.png")


if __name__ == "__main__":
    main()
