"""The desktop's remote control (MPRIS on the session bus) drives the real viewer.

The test talks to the viewer over the private session bus of dbus-run-session, as a desktop
panel or playerctl would, and checks what the window shows at the same time.
"""

import os
import time
import unittest.mock
from pathlib import Path

from gi.repository import Gio, GLib

from harness import (ViewerTest, Viewer, first_of, is_checked, main, read_resume, settings_path,
                     wait_until)

NAME = "org.mpris.MediaPlayer2.rudo"
PATH = "/org/mpris/MediaPlayer2"
ROOT = "org.mpris.MediaPlayer2"
PLAYER = "org.mpris.MediaPlayer2.Player"
PROPERTIES = "org.freedesktop.DBus.Properties"
DESKTOP_FILE = Path(__file__).resolve().parents[2] / "resources" / "rudo.desktop"
SECOND = 1_000_000
# A call is answered before its handler runs, even one that waits (the next chunk waits 2 s).
PROMPT_REPLY = 0.5
OFF_MESSAGE = "the remote control (MPRIS) is off"
NO_TRACK = {"mpris:trackid": "/org/mpris/MediaPlayer2/TrackList/NoTrack"}
DIALOG_OPEN = "org.mpris.MediaPlayer2.rudo.Error.DialogOpen"


def desktop_mime_types():
    for line in DESKTOP_FILE.read_text().splitlines():
        if line.startswith("MimeType="):
            return [kind for kind in line.split("=", 1)[1].split(";") if kind]
    raise AssertionError(f"no MimeType in {DESKTOP_FILE}")


class Remote:
    """A remote control on the session bus, recording the viewer's signals."""

    def __init__(self):
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        self.signals = []
        self.bus.signal_subscribe(None, None, None, PATH, None, Gio.DBusSignalFlags.NONE,
                                  self._received)
        self.wait_until(lambda: self.owner_pid() is not None, "the name " + NAME)

    def _received(self, connection, sender, path, interface, member, parameters):
        self.signals.append((member, parameters.unpack()))

    def dispatch(self):
        context = GLib.MainContext.default()
        while context.iteration(False):
            pass

    def wait_until(self, condition, what, timeout=15):
        def dispatched():
            self.dispatch()
            return condition()
        return wait_until(dispatched, timeout, what)

    def call(self, interface, method, signature=None, *arguments):
        """The unpacked reply; asserts that it came promptly."""
        started = time.monotonic()
        reply = self.bus.call_sync(
            NAME, PATH, interface, method,
            GLib.Variant(signature, arguments) if signature else None, None,
            Gio.DBusCallFlags.NONE, 5000, None)
        seconds = time.monotonic() - started
        assert seconds < PROMPT_REPLY, f"{method} answered after {seconds:.2f} s"
        return reply.unpack()

    def owner_pid(self):
        try:
            return self.bus.call_sync(
                "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                "GetConnectionUnixProcessID", GLib.Variant("(s)", (NAME,)), None,
                Gio.DBusCallFlags.NONE, 5000, None).unpack()[0]
        except GLib.Error:
            return None

    def get(self, name, interface=PLAYER):
        return self.call(PROPERTIES, "Get", "(ss)", interface, name)[0]

    def set(self, name, variant):
        self.call(PROPERTIES, "Set", "(ssv)", PLAYER, name, variant)

    def player(self, method, signature=None, *arguments):
        return self.call(PLAYER, method, signature, *arguments)

    def wait_announced(self, name, value, since, what=None):
        """Waits for a PropertiesChanged with name at value among the signals after since."""
        def seen():
            # Seeked comes between them, with its one argument.
            return any(parameters[0] == PLAYER and parameters[1].get(name) == value
                       for member, parameters in self.signals[since:]
                       if member == "PropertiesChanged")
        self.wait_until(seen, what or f"{name} announced as {value!r}")
        now = self.get(name)
        assert now == value, f"{name} reads {now!r} after {value!r} was announced"

    def wait_seeked(self, since):
        """The position that the first Seeked after since carried, in seconds."""
        def seeked():
            return next((parameters[0] for member, parameters in self.signals[since:]
                         if member == "Seeked"), None)
        return self.wait_until(seeked, "a Seeked signal") / SECOND


class RemoteControl(ViewerTest):
    def test_properties_follow_the_transport_and_the_commands_act(self):
        first = self.recording("rec1.asf", 60)
        second = self.recording("rec2.asf", 60)
        with self.viewer(first) as viewer:
            remote = Remote()
            self.assertEqual(remote.get("Identity", ROOT), "rudo")
            self.assertEqual(remote.get("DesktopEntry", ROOT), "rudo")
            self.assertTrue(remote.get("CanQuit", ROOT) and remote.get("CanRaise", ROOT))
            self.assertEqual(remote.get("SupportedMimeTypes", ROOT), desktop_mime_types())
            self.assertFalse(remote.get("CanGoPrevious"))

            remote.wait_until(lambda: remote.get("PlaybackStatus") == "Playing", "Playing")
            # The tick counts the length a second after the start.
            remote.wait_until(lambda: "mpris:length" in remote.get("Metadata"),
                              "a length in the metadata")
            metadata = remote.get("Metadata")
            self.assertEqual(metadata["xesam:url"], Path(first).as_uri())
            self.assertEqual(metadata["xesam:title"], "rec1.asf")
            self.assertTrue(metadata["mpris:trackid"].startswith(PATH + "/rudo/track/"))
            self.assertAlmostEqual(metadata["mpris:length"] / SECOND, 60, delta=1)
            self.assertTrue(remote.get("CanSeek"))
            viewer.wait_for_position(at_least=2)
            self.assertGreaterEqual(remote.get("Position"), 1 * SECOND)
            pause = viewer.control("Pause")

            mark = len(remote.signals)
            viewer.press("Pause")
            remote.wait_announced("PlaybackStatus", "Paused", mark, "the Pause button's pause")

            mark = len(remote.signals)
            remote.player("PlayPause")
            remote.wait_announced("PlaybackStatus", "Playing", mark, "PlayPause resuming")
            self.assertFalse(is_checked(pause), "the Pause toggle stayed down")

            mark = len(remote.signals)
            remote.player("Pause")
            remote.wait_announced("PlaybackStatus", "Paused", mark, "Pause")
            wait_until(lambda: is_checked(pause), 5, "the Pause toggle down")
            # The tick after the pause may still show the last step the clock made as it paused.
            time.sleep(1.2)
            held = viewer.wait_for_position()
            time.sleep(1.5)
            self.assertEqual(viewer.wait_for_position(), held, "Pause did not hold the position")

            mark = len(remote.signals)
            remote.player("Play")
            remote.wait_announced("PlaybackStatus", "Playing", mark, "Play")
            self.assertFalse(is_checked(pause))

            before = viewer.wait_for_position(at_least=held + 1)
            mark = len(remote.signals)
            remote.player("Seek", "(x)", 20 * SECOND)
            self.assertAlmostEqual(remote.wait_seeked(mark), before + 20, delta=3)
            self.assertAlmostEqual(viewer.wait_for_position(), before + 20, delta=4)

            mark = len(remote.signals)
            remote.player("SetPosition", "(ox)", metadata["mpris:trackid"], 40 * SECOND)
            self.assertAlmostEqual(remote.wait_seeked(mark), 40, delta=2)

            # A jump made in the window is told too, or a panel would count on from 40.
            viewer.wait_for_position(at_least=40)
            mark = len(remote.signals)
            viewer.press("Back 10 seconds")
            self.assertAlmostEqual(remote.wait_seeked(mark), 31, delta=3)

            mark = len(remote.signals)
            remote.set("Volume", GLib.Variant("d", 0.5))
            remote.wait_announced("Volume", 0.5, mark)
            volume_bar = viewer.control("Volume")
            wait_until(lambda: volume_bar.queryValue().currentValue == 50, 5,
                       "the volume bar at 50")

            mark = len(remote.signals)
            viewer.press("Stop")
            remote.wait_announced("PlaybackStatus", "Stopped", mark, "the Stop button's stop")

            mark = len(remote.signals)
            remote.player("Next")
            viewer.wait_title("RUDO - rec2.asf")
            remote.wait_until(
                lambda: remote.get("Metadata").get("xesam:url") == Path(second).as_uri(),
                "the next chunk in the metadata")
            remote.wait_announced("PlaybackStatus", "Playing", mark, "the next chunk playing")
            self.assertEqual(remote.get("Metadata")["xesam:title"], "rec2.asf")

    def test_open_uri_opens_the_file_and_quit_saves_its_position(self):
        recording = self.recording("late.asf", 60)
        with self.viewer() as viewer:
            remote = Remote()
            self.assertEqual(remote.get("PlaybackStatus"), "Stopped")
            self.assertEqual(remote.get("Metadata"),
                             {"mpris:trackid": "/org/mpris/MediaPlayer2/TrackList/NoTrack"})
            self.assertFalse(remote.get("CanPlay"))
            with self.assertRaisesRegex(GLib.Error, "NotSupported"):
                remote.player("OpenUri", "(s)", "http://localhost/late.asf")

            remote.player("OpenUri", "(s)", Path(recording).as_uri())
            viewer.wait_title("RUDO - late.asf")
            remote.wait_until(lambda: remote.get("PlaybackStatus") == "Playing", "Playing")
            self.assertTrue(remote.get("CanPlay"))
            viewer.wait_for_position(at_least=5)
            remote.call(ROOT, "Quit")
            self.assertIsNotNone(viewer.wait_exit(10), "Quit did not end rudo")
        self.assertGreaterEqual(int(read_resume(viewer.config_home).get(recording, 0)), 5)

    def test_after_the_last_chunk_no_file_is_told_and_none_plays(self):
        self.recording("a.asf", 60)
        last = self.recording("b.asf", 60)
        with self.viewer(last) as viewer:
            remote = Remote()
            remote.wait_until(lambda: remote.get("PlaybackStatus") == "Playing", "Playing")
            mark = len(remote.signals)
            remote.player("Next")
            viewer.wait_title("RUDO -")  # "RUDO - ", as the harness reads titles stripped
            remote.wait_announced("Metadata", NO_TRACK, mark, "no track after the last chunk")
            self.assertEqual(remote.get("PlaybackStatus"), "Stopped")
            self.assertFalse(remote.get("CanPlay"))
            # The Play button would start b.asf under the empty caption; the remote's Play,
            # with CanPlay false, does nothing.
            remote.player("Play")
            remote.player("PlayPause")
            time.sleep(2)
            self.assertEqual(remote.get("PlaybackStatus"), "Stopped")
            self.assertFalse(viewer.video_is_moving(), "b.asf plays under the empty caption")
            # Space presses the Pause toggle, over nothing.
            viewer.focus()
            viewer.key("space")
            wait_until(lambda: is_checked(viewer.control("Pause")), 5, "the Pause toggle down")
            time.sleep(1)
            self.assertEqual(remote.get("PlaybackStatus"), "Stopped")
            self.assertEqual(remote.get("Metadata"), NO_TRACK)

    def test_a_failed_open_and_its_message_leave_the_remote_where_the_window_is(self):
        recording = self.recording("here.asf", 60)
        missing = os.path.join(self.dir, "gone.asf")
        with self.viewer(recording) as viewer:
            remote = Remote()
            remote.wait_until(lambda: remote.get("PlaybackStatus") == "Playing", "Playing")
            url = Path(recording).as_uri()
            self.assertEqual(remote.get("Metadata")["xesam:url"], url)
            with self.assertRaisesRegex(GLib.Error, "NotSupported"):
                remote.player("OpenUri", "(s)", "file://otherhost" + recording)
            # Not a number is no volume: it used to become 0 and be saved.
            remote.set("Volume", GLib.Variant("d", float("nan")))
            time.sleep(0.5)
            self.assertEqual(remote.get("Volume"), 0.25)
            self.assertEqual(viewer.control("Volume").queryValue().currentValue, 25)

            mark = len(remote.signals)
            remote.player("OpenUri", "(s)", Path(missing).as_uri())
            box = viewer.wait_for("alert", "Information")
            self.assertEqual(first_of(box, "label").name, missing + " not found")
            remote.wait_announced("PlaybackStatus", "Stopped", mark, "the failed open's stop")
            self.assertEqual(viewer.title(), "RUDO - here.asf")
            self.assertEqual(remote.get("Metadata")["xesam:url"], url)

            # The window takes no command while the message waits, nor does the remote.
            for method, signature, arguments in [("OpenUri", "(s)", (Path(missing).as_uri(),)),
                                                 ("Play", None, ()), ("Next", None, ())]:
                with self.assertRaisesRegex(GLib.Error, DIALOG_OPEN):
                    remote.player(method, signature, *arguments)
            with self.assertRaisesRegex(GLib.Error, DIALOG_OPEN):
                remote.call(ROOT, "Quit")
            time.sleep(1)
            boxes = [e for e in viewer.elements()
                     if e.getRoleName() == "alert" and e.name == "Information"]
            self.assertEqual(len(boxes), 1, "a second message over the first")
            viewer.dismiss(box, "OK")

            mark = len(remote.signals)
            remote.player("Play")
            remote.wait_announced("PlaybackStatus", "Playing", mark, "Play after the message")
            self.assertEqual(remote.get("Metadata")["xesam:url"], url)
            remote.call(ROOT, "Quit")
            self.assertIsNotNone(viewer.wait_exit(10), "Quit did not end rudo")
        with open(settings_path(viewer.config_home)) as ini:
            self.assertIn("Volume=25", ini.read().split())

    def test_without_the_name_the_viewer_runs_and_says_so_once(self):
        recording = self.recording("both.asf", 60)
        with self.viewer(recording) as first:
            remote = Remote()
            self.assertEqual(remote.owner_pid(), first.process.pid)
            with self.viewer(recording) as second:
                second.wait_title("RUDO - both.asf")
                wait_until(lambda: OFF_MESSAGE in second.stderr(), 10, "the message")
                self.assertEqual(second.stderr().count(OFF_MESSAGE), 1)
                self.assertIn("another viewer holds the name", second.stderr())
                self.assertEqual(remote.owner_pid(), first.process.pid)
            self.assertNotIn(OFF_MESSAGE, first.stderr())

        # With no session bus the window has no accessibility bus either: it is found by its
        # title alone.
        config_home = os.path.join(self.dir, "no-bus")
        os.mkdir(config_home)
        log = os.path.join(config_home, "stderr.txt")
        with unittest.mock.patch.dict(os.environ,
                                      DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent"):
            alone = Viewer(self.desktop, self.executable, [recording], config_home, log)
        try:
            alone.window = wait_until(alone._find_window, 15, "the window without a bus")
            alone.wait_title("RUDO - both.asf")
            wait_until(lambda: OFF_MESSAGE in alone.stderr(), 10, "the message")
            self.assertEqual(alone.stderr().count(OFF_MESSAGE), 1)
            self.assertIn("no D-Bus session bus", alone.stderr())
            self.assertIsNone(alone.process.poll(), "rudo ended without a bus")
        finally:
            alone.stop()


if __name__ == "__main__":
    main()
