"""Every command of the toolbar without a mouse: the keys the menus show, the toolbar reached
by Tab, and the dialogs and windows they open, answered from the keyboard too."""

import os
import time

import harness
from harness import ViewerTest, is_checked, main, run, status_position, wait_until

SHOT = os.environ.get("RUDO_KEYBOARD_SHOT")
JUMP_TITLES = ("Jump to ...", "Resume play from ...")


def volume(viewer):
    bar = viewer.control("Volume")
    bar.clear_cache()
    return round(bar.queryValue().currentValue)


def closed(viewer, dialog, what=None):
    """Waits until the dialog is gone and gives the window the desktop's focus again, as a
    window manager would: the dialog's X window may go a moment after it leaves the
    accessibility tree, and the focus with it."""
    viewer.wait_closed(dialog, what)
    time.sleep(0.5)
    viewer.focus()


def focused(element):
    element.clear_cache()
    return element.getState().contains(harness.pyatspi.STATE_FOCUSED)


class Keyboard(ViewerTest):
    def test_a_session_by_keyboard_alone(self):
        path = self.recording("a.asf", 30)
        with self.viewer() as viewer:
            # Open: Ctrl+O, the name typed, Enter.
            viewer.key("ctrl+o")
            dialog = viewer.wait_for("dialog", "Open")
            viewer.type(path)
            viewer.key("Return")
            closed(viewer, dialog)
            viewer.wait_title("RUDO - a.asf")
            viewer.wait_for_position(at_least=1)

            # Pause and play on: Space.
            viewer.key("space")
            wait_until(lambda: is_checked(viewer.control("Pause")), 5, "paused by Space")
            viewer.key("space")
            wait_until(lambda: not is_checked(viewer.control("Pause")), 5, "playing again")

            # Stop (S), then Play (P).
            viewer.key("s")
            wait_until(lambda: not viewer.video_is_moving(), 5, "stopped by S")
            viewer.key("p")
            wait_until(viewer.video_is_moving, 5, "playing after P")

            # Mute (M) on and off; the volume down and up by the arrows.
            viewer.key("m")
            wait_until(lambda: is_checked(viewer.control("Mute")), 5, "muted by M")
            viewer.key("m")
            wait_until(lambda: not is_checked(viewer.control("Mute")), 5, "unmuted by M")
            start = volume(viewer)
            viewer.key("Down", "Down")
            wait_until(lambda: volume(viewer) == start - 10, 5, "the volume 10 lower")
            viewer.key("Up")
            wait_until(lambda: volume(viewer) == start - 5, 5, "the volume 5 higher")
            # In an open menu the arrows choose among its items.
            viewer.key("alt+o")
            menu = viewer.wait_for("popup menu", match=lambda e: e.parent.name == "Options")
            viewer.key("Down", "Down", "Up")
            time.sleep(0.5)
            self.assertEqual(volume(viewer), start - 5, "the arrows in a menu moved the volume")
            viewer.key("Escape", "Escape")
            closed(viewer, menu, "the Options menu")

            # Tab reaches the toolbar: Space presses the focused button, the arrows move the
            # focused volume bar, and neither pauses nor skips.
            for _ in range(4):  # Open, Play, Pause, Stop
                viewer.key("Tab")
            stop = viewer.control("Stop")
            wait_until(lambda: focused(stop), 5, "the Stop button focused by Tab")
            if SHOT:
                viewer.desktop.screenshot(SHOT + "-stop-focused.png")
            viewer.key("space")
            wait_until(lambda: not viewer.video_is_moving(), 5, "stopped by its focused button")
            self.assertFalse(is_checked(viewer.control("Pause")))
            viewer.key("shift+Tab", "shift+Tab")  # back to Play
            wait_until(lambda: focused(viewer.control("Play")), 5, "Play focused by Shift+Tab")
            viewer.key("Return")
            wait_until(viewer.video_is_moving, 5, "playing by its focused button and Enter")
            for _ in range(8):  # Pause, Stop, Back, Skip, Jump, Fast Forward, Mute, Volume
                viewer.key("Tab")
            wait_until(lambda: focused(viewer.control("Volume")), 5, "the volume bar focused")
            before = volume(viewer)
            viewer.key("Right")
            wait_until(lambda: volume(viewer) == before + 5, 5, "the volume up by Right")
            if SHOT:
                viewer.desktop.screenshot(SHOT + "-toolbar.png")

            # Jump: Ctrl+J, a time, Enter.
            viewer.key("ctrl+j")
            # Titled as the question to resume once a place is known.
            jump = viewer.wait_for("dialog", match=lambda e: e.name in JUMP_TITLES)
            viewer.type("00:20")
            viewer.key("Return")
            closed(viewer, jump)
            wait_until(lambda: (status_position(viewer.status_text()) or 0) >= 20, 10,
                       "the position at 20 s or later")

            # A conversion: Alt+T, E; Enter takes the proposed name; Escape closes its window.
            viewer.key("alt+t")
            viewer.wait_for("popup menu", match=lambda e: e.parent.name == "Tools", timeout=5)
            viewer.key("e")
            save = viewer.wait_for("dialog", "Extract Audio as MP3 File")
            viewer.key("Return")
            closed(viewer, save)
            converter = viewer.wait_for("filler", "ffmpeg - Conversion")
            wait_until(lambda: viewer.find("label", match=lambda e: e.name.startswith(
                "Finished with exit code")), 60, "the conversion finished")
            self.assertTrue(os.path.getsize(os.path.join(self.dir, "a.mp3")) > 0)
            # A window manager gives a new window the focus; a bare X server does not.
            window = run("xdotool", "search", "--name", "Conversion$").split()[0]
            run("xdotool", "windowfocus", "--sync", window, timeout=5)
            if SHOT:
                viewer.desktop.screenshot(SHOT + "-converter.png")
            viewer.key("Escape")
            closed(viewer, converter, "the converter's window")

            # Rename: F2, a new name, Enter.
            viewer.key("F2")
            rename = viewer.wait_for("dialog", "Rename a.asf")
            viewer.type("b.asf")
            viewer.key("Return")
            closed(viewer, rename)
            viewer.wait_title("RUDO - b.asf")
            renamed = os.path.join(self.dir, "b.asf")
            self.assertTrue(os.path.exists(renamed) and not os.path.exists(path))

            # Delete: the Delete key, then Yes by its mnemonic.
            viewer.key("Delete")
            confirm = viewer.wait_for("alert", "Confirm")
            viewer.key("alt+y")
            wait_until(lambda: not os.path.exists(renamed), 10, "b.asf deleted")
            # The message that says so closes on Enter, once it has the focus a window manager
            # gives a new window.
            deleted = viewer.wait_for("alert", "Information")
            if SHOT:
                viewer.desktop.screenshot(SHOT + "-end.png")
            window = run("xdotool", "search", "--name", "^Information$").split()[0]
            run("xdotool", "windowfocus", "--sync", window, timeout=5)
            viewer.key("Return")
            closed(viewer, deleted, "the message of the deletion")


if __name__ == "__main__":
    main()
