"""Closing the window while a handler waits ends the program at once, also on a busy machine.

The window manager's close is tried at every wait, under a real window manager (openbox) and
with busy loops on the viewer's cores. RUDO_CLOSE_TRIALS sets how many closes each wait gets,
RUDO_CLOSE_WAITS (names joined by commas) which waits are tried.
"""

import contextlib
import os
import shutil
import signal
import subprocess
import tempfile
import time

from harness import ViewerTest, first_of, main, run, settings_path, wait_until

CLOSINGS = {
    "Exit button": lambda viewer: viewer.press("Exit"),
    "window manager": lambda viewer: viewer.close_by_window_manager(),
    "SIGTERM": lambda viewer: viewer.signal(signal.SIGTERM),
}
TRIALS = int(os.environ.get("RUDO_CLOSE_TRIALS", "2"))
BUSY_LOOPS = 4
HONOURED_SECONDS = 1.0


def viewer_cores():
    """Two of this process's cores, for the viewer and the busy loops beside it."""
    cores = sorted(os.sched_getaffinity(0))[-2:]
    return ",".join(str(core) for core in cores)


@contextlib.contextmanager
def busy(cores):
    loops = [subprocess.Popen(["taskset", "-c", cores, "sh", "-c", "while :; do :; done"])
             for _ in range(BUSY_LOOPS)]
    try:
        yield
    finally:
        for loop in loops:
            loop.kill()
            loop.wait()


def seconds(times):
    """The times as text, slowest first; "never" for a close that did not come through."""
    ordered = sorted(times, key=lambda t: float("inf") if t is None else t, reverse=True)
    return " ".join("never" if t is None else f"{t:.2f}" for t in ordered)


def play_lines(viewer):
    return viewer.stderr().count(" play\n")


class CloseDuringWait(ViewerTest):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.cores = viewer_cores()
        cls.launcher = ("taskset", "-c", cls.cores)
        # Each open writes a line when it starts the player: the one-second wait begins there.
        os.environ["QT_LOGGING_RULES"] = "rudo.startup.debug=true"
        cls.window_manager = None
        if shutil.which("openbox") and shutil.which("wmctrl"):
            cls.window_manager = subprocess.Popen(
                ["openbox", "--sm-disable"], env=dict(os.environ, DISPLAY=cls.desktop.display),
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            wait_until(lambda: "Name: Openbox" in run("wmctrl", "-m"), 10, "openbox running")

    @classmethod
    def tearDownClass(cls):
        if cls.window_manager:
            cls.window_manager.terminate()
            cls.window_manager.wait()
        super().tearDownClass()

    def test_program_ends_within_a_second_of_the_close(self):
        for route, close in CLOSINGS.items():
            with self.subTest(route), self.viewer(os.path.join(self.dir, "not-yet.asf")) as viewer:
                time.sleep(1.5)
                close(viewer)
                seconds = viewer.wait_exit(3)
                self.assertIsNotNone(seconds, "still running 3 s after the close")
                self.assertLess(seconds, HONOURED_SECONDS)
                self.assertTrue(os.path.exists(settings_path(viewer.config_home)),
                                "the settings were not saved")

    # Each wait: the file the viewer starts on, and the steps that take it into the wait.

    def auto_start_wait(self):
        return os.path.join(self.dir, "not-yet.asf"), lambda viewer: time.sleep(1.5)

    def wait_after_opening(self):
        os.makedirs(os.path.join(self.dir, "chunks"), exist_ok=True)
        first = self.recording(os.path.join("chunks", "rec1.asf"), 30)
        self.recording(os.path.join("chunks", "rec2.asf"), 30)

        def enter(viewer):
            viewer.wait_for_position(at_least=1)
            viewer.key("ctrl+n")
            wait_until(lambda: play_lines(viewer) >= 2, 10, "the next chunk opened")
        return first, enter

    def delete_retries(self):
        folder = os.path.join(self.dir, "kept")
        os.makedirs(folder, exist_ok=True)
        path = self.recording(os.path.join("kept", "a.asf"), 30)
        if subprocess.run(["chattr", "+i", folder]).returncode != 0:
            self.skipTest("no immutable folders here (chattr)")
        self.addCleanup(subprocess.run, ["chattr", "-i", folder])

        def enter(viewer):
            viewer.wait_for_position(at_least=1)
            viewer.press("Delete File")
            confirm = viewer.wait_for("alert", "Confirm")
            viewer.click(first_of(confirm, "push button", "Yes"))
            time.sleep(1.5)
        return path, enter

    def rename_wait(self):
        path = self.recording("a.asf", 30)

        def enter(viewer):
            viewer.wait_for_position(at_least=1)
            viewer.press("Rename File")
            viewer.wait_for("dialog", "Rename a.asf")
            viewer.type("b.asf")
            viewer.key("Return")
            # A file libvlc did not report playing at the click (still buffering on a busy
            # machine) keeps playing under its new name without a reopen, and so without the wait.
            wait_until(lambda: play_lines(viewer) >= 2 or viewer.title() == "RUDO - b.asf", 10,
                       "the renamed file reopened")
        return path, enter

    def close_in_wait(self, wait):
        """Seconds from the window manager's close to the settings saved by the close (the
        close came through) and to the end of the program; None where that did not happen
        within 3 s."""
        self.dir = tempfile.mkdtemp(dir=self.folder, prefix="trial-")
        path, enter = wait()
        with busy(self.cores), self.viewer(path) as viewer:
            enter(viewer)
            closed = time.time()
            run("wmctrl", "-i", "-c", hex(int(viewer.window)))
            ended = viewer.wait_exit(3)
            saved = os.path.getmtime(settings_path(viewer.config_home)) - closed
            return saved if saved > 0 else None, ended

    def test_window_manager_close_honoured_at_every_wait_under_load(self):
        if not self.window_manager:
            self.skipTest("no openbox and wmctrl")
        waits = {
            "auto-start wait": self.auto_start_wait,
            "wait after opening": self.wait_after_opening,
            "delete retries": self.delete_retries,
            "rename wait": self.rename_wait,
        }
        chosen = os.environ.get("RUDO_CLOSE_WAITS")
        if chosen:
            waits = {name: waits[name] for name in chosen.split(",")}
        results = {}
        for name, wait in waits.items():
            trials = [self.close_in_wait(wait) for _ in range(TRIALS)]
            honoured = sum(1 for saved, _ in trials if saved is not None and saved < HONOURED_SECONDS)
            results[name] = (honoured, trials)
            print(f"{name}: {honoured} of {TRIALS} closes saved within {HONOURED_SECONDS} s; "
                  f"saved after {seconds(t[0] for t in trials)}; "
                  f"ended after {seconds(t[1] for t in trials)}", flush=True)
        for name, (honoured, trials) in results.items():
            with self.subTest(name):
                self.assertEqual(honoured, TRIALS, f"seconds to the save and the end: {trials}")
                self.assertNotIn(None, [ended for _, ended in trials], "still running after 3 s")

if __name__ == "__main__":
    main()
