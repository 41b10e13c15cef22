"""Each use of the save dialog shows its own filter and name, whatever the last use left."""

from harness import ViewerTest, main, text_of

VIDEO = "Video File (*.asf *.avi *.mpg *.mp4 *.wmv)"
AUDIO = "Audio File (*.mp3)"

MP3 = ("Tools", "Extract MP3 audio")
MP4 = ("Tools", "Convert to MP4")
CUSTOM = ("Tools", "Custom File Conversion")
RENAME = "Rename File"

# In this order, each after the one before was cancelled: (what is used, filter, file name).
USES = [
    (MP3, AUDIO, "a.mp3"),
    (MP4, VIDEO, "a.mp4"),
    (MP3, AUDIO, "a.mp3"),
    (CUSTOM, VIDEO, "a.avi"),
    (MP3, AUDIO, "a.mp3"),
    (RENAME, VIDEO, ""),
]


class SaveDialog(ViewerTest):
    maxDiff = None

    def test_each_use_shows_its_own_filter_and_name(self):
        with self.viewer(self.recording("a.asf", 30)) as viewer:
            viewer.wait_for_position()
            seen = [(use,) + self.shown_by(viewer, use) for use, _, _ in USES]
        self.assertEqual(USES, seen)

    def shown_by(self, viewer, use):
        """The filter and file name the dialog shows; then cancels it."""
        if use == RENAME:
            viewer.press(RENAME)
        else:
            viewer.choose(*use)
        dialog = viewer.wait_for("dialog")
        shown_filter = viewer.find("combo box", match=lambda e: "(*" in e.name).name
        name = text_of(viewer.find("text", "File name:"))
        viewer.dismiss(dialog)
        return shown_filter, name


if __name__ == "__main__":
    main()
