"""Drives the built rudo in a real X window the way a person does.

Each test process has its own X server (Xvfb) and, through the D-Bus session it runs in
(dbus-run-session), its own accessibility bus. Keys and clicks go through XTEST (xdotool);
what the window shows is read through AT-SPI, the window title and screenshots.
"""

import contextlib
import ctypes
import importlib.util
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

SCREEN = "1024x768x24"
START_SECONDS = 15
POLL_SECONDS = 0.05
PR_SET_PDEATHSIG = 1
TOOLS = ["Xvfb", "xdotool", "import", "ffmpeg", "dbus-send",
         "dbus-update-activation-environment"]

# Imported once this process's display is known to the accessibility bus.
pyatspi = None
GLib = None


def wait_until(condition, timeout, what):
    """Polls condition until it returns something other than None or False."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value is not None and value is not False:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"not seen within {timeout} s: {what}")
        time.sleep(POLL_SECONDS)


def run(*command, timeout=10):
    return subprocess.run(command, capture_output=True, text=True, timeout=timeout).stdout


def end_with_this_process():
    """Run in a child before it starts: it is killed if this process dies without cleaning up.

    Not a gentle signal: with its X server gone, rudo may never finish closing.
    """
    ctypes.CDLL(None).prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


def stop_process(process, grace=5):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(grace)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def why_not_runnable():
    """Why these tests cannot run on this machine, or None."""
    missing = [tool for tool in TOOLS if not shutil.which(tool)]
    if missing:
        return "missing programs: " + ", ".join(missing)
    if not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        return "no D-Bus session: run the test under dbus-run-session"
    # Only looked for: importing pyatspi starts the accessibility bus, which must wait for
    # this process's display.
    modules = [name for name in ("pyatspi", "Xlib") if importlib.util.find_spec(name) is None]
    if modules:
        return "missing Python modules: " + ", ".join(modules)
    return None


def accessibility_bus_error():
    reply = subprocess.run(
        ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
         "org.a11y.Bus.GetAddress"], capture_output=True, text=True, timeout=10)
    return None if reply.returncode == 0 else reply.stderr.strip() or "no answer"


def start_xvfb(log_path):
    """An X server on a free display: the process and the display's name."""
    read_end, write_end = os.pipe()
    with open(log_path, "w") as log:
        # -noreset: a server that resets when its last client leaves drops connections.
        server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", SCREEN,
             "-nolisten", "tcp", "-noreset"], pass_fds=[write_end], stderr=log,
            preexec_fn=end_with_this_process)
    os.close(write_end)
    # Read up to the newline: Xvfb writes it separately and dies if the pipe is closed.
    with os.fdopen(read_end) as announced:
        number = announced.readline().strip()
    if not number:
        stop_process(server)
        raise unittest.SkipTest(f"Xvfb did not start, see {log_path}")
    return server, ":" + number


class Desktop:
    """An X server of this process, announced to the accessibility bus."""

    def __init__(self, folder):
        self.server, self.display = start_xvfb(os.path.join(folder, "xvfb.log"))
        os.environ["DISPLAY"] = self.display
        # Nothing of a desktop session the tests were started from may leak in (an empty
        # bus address counts as none, also for the programs D-Bus starts).
        for name in ("AT_SPI_BUS_ADDRESS", "WAYLAND_DISPLAY"):
            os.environ.pop(name, None)
        # D-Bus starts the accessibility bus on first use: with this display and a private
        # runtime folder, so that test files running side by side each get their own.
        runtime = os.path.join(folder, "runtime")
        os.mkdir(runtime, 0o700)
        os.environ["XDG_RUNTIME_DIR"] = runtime
        subprocess.run(["dbus-update-activation-environment", "DISPLAY=" + self.display,
                        "XDG_RUNTIME_DIR=" + runtime, "AT_SPI_BUS_ADDRESS="],
                       check=True, timeout=10)
        error = accessibility_bus_error()
        if error:
            self.close()
            raise unittest.SkipTest("no accessibility bus (at-spi2-core): " + error)
        global GLib, pyatspi
        import pyatspi as module
        from gi.repository import GLib as glib
        pyatspi, GLib = module, glib

    def close(self):
        stop_process(self.server)

    def screenshot(self, path):
        subprocess.run(["import", "-window", "root", path], timeout=30,
                       stderr=subprocess.DEVNULL)
        return path

    def pixels(self, x, y, width, height):
        """The raw RGB bytes of a part of the screen."""
        return subprocess.run(
            ["import", "-window", "root", "-crop", f"{width}x{height}+{x}+{y}", "rgb:-"],
            capture_output=True, timeout=30).stdout


def make_recording(path, seconds):
    subprocess.run(
        ["ffmpeg", "-loglevel", "error", "-nostdin", "-y",
         "-f", "lavfi", "-i", "testsrc=size=320x240:rate=25",
         "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100", "-t", str(seconds),
         "-c:v", "wmv2", "-b:v", "500k", "-c:a", "wmav2", "-b:a", "64k", "-ac", "2", path],
        check=True, timeout=120)


def settings_path(config_home):
    return os.path.join(config_home, "Quellin", "rudo.ini")


def write_resume(config_home, positions):
    os.makedirs(os.path.dirname(settings_path(config_home)), exist_ok=True)
    lines = ["[Resume]"] + [f"{path}={seconds}" for path, seconds in positions.items()]
    with open(settings_path(config_home), "w") as ini:
        ini.write("\n".join(lines) + "\n")


def read_resume(config_home):
    """The [Resume] section as {path: value text}."""
    positions = {}
    section = None
    with open(settings_path(config_home)) as ini:
        for line in ini.read().splitlines():
            line = line.strip()
            if line.startswith("[") and line.endswith("]"):
                section = line[1:-1].lower()
            elif section == "resume" and "=" in line:
                key, value = line.split("=", 1)
                positions[key.strip()] = value.strip()
    return positions


def status_position(text):
    """The seconds of a status text like "00:00:05 of 00:01:00 | 1.2 MB", else None."""
    match = re.match(r"(\d+):(\d\d):(\d\d) of ", text or "")
    if not match:
        return None
    hours, minutes, seconds = (int(part) for part in match.groups())
    return hours * 3600 + minutes * 60 + seconds


def is_showing(element):
    return element.getState().contains(pyatspi.STATE_SHOWING)


def is_checked(element):
    element.clear_cache()
    return element.getState().contains(pyatspi.STATE_CHECKED)


def text_of(element):
    element.clear_cache()
    return element.queryText().getText(0, -1)


def key_bindings(element):
    action = element.queryAction()
    return [action.getKeyBinding(i) for i in range(action.nActions)]


def describe(element):
    return f"the {element.getRoleName()} {element.name!r}"


def descendants(element):
    for child in element:
        if child is not None:
            yield child
            yield from descendants(child)


def in_menu_bar(element):
    return element.parent.getRoleName() == "menu bar"


def first_of(element, role, name=None):
    """The first element of that role (and name) inside element."""
    for found in descendants(element):
        if found.getRoleName() == role and name in (None, found.name):
            return found
    raise AssertionError(f"no {role} {name or ''} in {describe(element)}")


class Viewer:
    """One running rudo with its settings under config_home."""

    def __init__(self, desktop, executable, arguments, config_home, log_path, launcher=()):
        self.desktop = desktop
        self.config_home = config_home
        self.log_path = log_path
        environment = dict(os.environ, XDG_CONFIG_HOME=config_home, QT_QPA_PLATFORM="xcb",
                           QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", DISPLAY=desktop.display)
        with open(log_path, "w") as log:
            self.process = subprocess.Popen([*launcher, executable, *arguments], env=environment,
                                            stdout=subprocess.DEVNULL, stderr=log,
                                            preexec_fn=end_with_this_process)
        self.window = None
        self.app = None
        self._status_bar = None

    def wait_shown(self):
        self.window = wait_until(self._find_window, START_SECONDS, "the RUDO window")
        self.app = wait_until(self._find_application, START_SECONDS,
                              "rudo on the accessibility bus")
        self.focus()

    def _find_window(self):
        # xdotool matches names ignoring case, and Qt names the video area's window "rudo".
        found = run("xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid),
                    "--name", "^RUDO").split()
        return next((window for window in found
                     if run("xdotool", "getwindowname", window).startswith("RUDO")), None)

    def _find_application(self):
        desktop = pyatspi.Registry.getDesktop(0)
        desktop.clear_cache()
        for app in desktop:
            if app is not None and app.get_process_id() == self.process.pid:
                return app
        return None

    # What a person sees.

    def title(self):
        return run("xdotool", "getwindowname", self.window).strip()

    def elements(self):
        """Everything in the shown windows: dialogs kept for reuse stay in the tree hidden."""
        self.app.clear_cache()
        for window in self.app:
            if window is not None and is_showing(window):
                yield window
                yield from descendants(window)

    def find(self, role, name=None, match=None, showing=True):
        """The first element of that role whose name is name (or which match accepts)."""
        for element in self.elements():
            if (element.getRoleName() == role and name in (None, element.name)
                    and (match is None or match(element))
                    and (not showing or is_showing(element))):
                return element
        return None

    def wait_for(self, role, name=None, match=None, timeout=10):
        return wait_until(lambda: self.find(role, name, match), timeout,
                          f"a {role} {name or ''}")

    def wait_closed(self, element, what=None, timeout=10):
        """Waits until the dialog or menu is gone, then focuses the main window again."""
        what = what or describe(element)

        def gone():
            try:
                element.clear_cache()
                return not is_showing(element)
            except GLib.GError:  # deleted once closed
                return True
        wait_until(gone, timeout, what + " closed")
        # A window manager would give the focus back; a bare X server leaves it nowhere.
        self.focus()

    def wait_title(self, title, timeout=10):
        wait_until(lambda: self.title() == title, timeout, f"the title {title!r}")

    def control(self, name):
        """A toolbar control by its accessible name, also while full screen hides it."""
        for element in self.elements():
            if element.name == name and element.getRoleName() in (
                    "push button", "check box", "progress bar"):
                return element
        raise AssertionError(f"no toolbar control named {name!r}")

    def status_text(self):
        if self._status_bar is None:
            self._status_bar = self.find("status bar", showing=False)
        self._status_bar.clear_cache()
        return self._status_bar.name

    def wait_for_position(self, at_least=0, timeout=15):
        """The position the status bar shows, once it shows one of at least that."""
        def position():
            seconds = status_position(self.status_text())
            return seconds if seconds is not None and seconds >= at_least else None
        return wait_until(position, timeout, f"a position of {at_least} s or more shown")

    def video_box(self):
        """x, y, width and height of the video area, the window's part below the toolbar."""
        toolbar = self.find("push button", showing=False).parent
        box = toolbar.parent[1].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return box.x, box.y, box.width, box.height

    def video_center(self):
        x, y, width, height = self.video_box()
        return x + width // 2, y + height // 2

    def video_is_moving(self):
        """Whether the picture changes within half a second."""
        box = self.video_box()
        first = self.desktop.pixels(*box)
        time.sleep(0.5)
        return first != self.desktop.pixels(*box)

    def stderr(self):
        with open(self.log_path, errors="replace") as log:
            return log.read()

    # What a person does.

    def focus(self):
        # Qt ignores keys sent to a window that does not have the input focus.
        run("xdotool", "windowfocus", "--sync", self.window, timeout=5)

    def key(self, *keys):
        run("xdotool", "key", "--delay", "50", *keys)

    def type(self, text):
        run("xdotool", "type", "--delay", "20", text)

    def move_to(self, x, y):
        run("xdotool", "mousemove", str(x), str(y))

    def click_at(self, x, y):
        self.move_to(x, y)
        run("xdotool", "click", "1")

    def hover(self, element):
        box = element.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        self.move_to(box.x + box.width // 2, box.y + box.height // 2)

    def click(self, element):
        self.hover(element)
        run("xdotool", "click", "1")

    def click_video(self):
        self.click_at(*self.video_center())

    def open_menu(self, title):
        """Clicks the menu's title; the items the open menu shows."""
        self.click(self.wait_for("menu item", title, in_menu_bar))
        popup = self.wait_for("popup menu", match=lambda e: e.parent.name == title, timeout=5)
        return [item for item in popup if item is not None and is_showing(item)]

    def choose(self, menu, item):
        chosen = [element for element in self.open_menu(menu) if element.name == item]
        if not chosen:
            raise AssertionError(f"no item {item!r} in the {menu} menu")
        self.click(chosen[0])

    def dismiss(self, element, button=None):
        """Closes a dialog or menu with Escape, or by clicking the button of that name in it."""
        what = describe(element)
        if button is None:
            self.key("Escape")
        else:
            self.click(first_of(element, "push button", button))
        self.wait_closed(element, what)

    def press(self, name):
        self.click(self.control(name))

    def close_by_window_manager(self):
        """Sends what a window manager sends when its close button is pressed."""
        from Xlib import X, display, protocol
        connection = display.Display(self.desktop.display)
        window = connection.create_resource_object("window", int(self.window))
        event = protocol.event.ClientMessage(
            window=window, client_type=connection.intern_atom("WM_PROTOCOLS"),
            data=(32, [connection.intern_atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
        window.send_event(event)
        # A round trip first: a busy server that finds the connection already closed when it
        # comes to read it drops the request unread.
        connection.sync()
        connection.close()

    def signal(self, number):
        self.process.send_signal(number)

    def wait_exit(self, timeout):
        """The seconds until the process ended, or None if it still runs after timeout."""
        started = time.monotonic()
        try:
            self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            return None
        return time.monotonic() - started

    def stop(self):
        stop_process(self.process)


class ViewerTest(unittest.TestCase):
    """One X server per test file; a fresh folder and fresh settings for every viewer."""

    executable = None
    # The command rudo is started under (taskset, for instance), before its own name.
    launcher = ()

    @classmethod
    def setUpClass(cls):
        reason = why_not_runnable()
        if reason:
            raise unittest.SkipTest(reason)
        cls.folder = tempfile.mkdtemp(prefix="rudo-window-")
        cls.keep_folder = False
        cls.recordings = {}
        cls.desktop = Desktop(cls.folder)

    @classmethod
    def tearDownClass(cls):
        cls.desktop.close()
        if not cls.keep_folder:
            shutil.rmtree(cls.folder, ignore_errors=True)

    def setUp(self):
        self.dir = tempfile.mkdtemp(dir=self.folder, prefix=self._testMethodName + "-")

    def recording(self, name, seconds):
        """A finished recording of that many seconds, as name in this test's folder."""
        if seconds not in self.recordings:
            made = os.path.join(self.folder, f"t{seconds}.asf")
            make_recording(made, seconds)
            self.recordings[seconds] = made
        path = os.path.join(self.dir, name)
        shutil.copyfile(self.recordings[seconds], path)
        return path

    @contextlib.contextmanager
    def viewer(self, *arguments, resume=None, pictures=None):
        """A running rudo; a failure inside saves the screen and names the files to look at.
        pictures: the desktop's pictures folder, as user-dirs.dirs names it."""
        config_home = tempfile.mkdtemp(dir=self.dir, prefix="config-")
        if resume is not None:
            write_resume(config_home, resume)
        if pictures is not None:
            with open(os.path.join(config_home, "user-dirs.dirs"), "w") as dirs:
                dirs.write(f'XDG_PICTURES_DIR="{pictures}"\n')
        log = os.path.join(config_home, "stderr.txt")
        viewer = Viewer(self.desktop, self.executable, arguments, config_home, log, self.launcher)
        try:
            viewer.wait_shown()
            yield viewer
        except BaseException:
            type(self).keep_folder = True
            shot = self.desktop.screenshot(os.path.join(config_home, "failure.png"))
            print(f"\nscreenshot: {shot}\nrudo's standard error: {log}", flush=True)
            raise
        finally:
            viewer.stop()


def main():
    """Runs the calling file's tests on the rudo named by the first argument."""
    if len(sys.argv) < 2:
        sys.exit(f"usage: {sys.argv[0]} PATH-TO-RUDO [unittest options]")
    ViewerTest.executable = os.path.abspath(sys.argv.pop(1))
    # pyatspi's own deprecation warnings would bury the report.
    unittest.main(module="__main__", verbosity=2, warnings="ignore")
