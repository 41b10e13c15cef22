#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Where libvlc sends picture and sound.
enum class VlcOutputs {
    Headless, // dummy video and audio; never given a window
    Desktop,  // the default outputs, video into the player's video widget
};

// How the picture is drawn into the window.
enum class VideoDrawing {
    Gl,  // through OpenGL: libvlc's own pick, and the cheapest where a GPU draws GL
    X11, // through the X server alone, with no GL: XVideo where the server offers it, else X11
};

// Headless on the offscreen and minimal platforms, Desktop elsewhere.
VlcOutputs vlcOutputsForPlatform();

// Whether some sound server or playback device is there for libvlc to open.
bool soundDeviceAvailable();

// The libvlc options for the outputs. Without a sound device the dummy audio output is
// chosen up front: libvlc would otherwise retry the real ones for every audio block.
QStringList vlcArguments(VlcOutputs outputs, bool soundDevice);

// The libvlc options that name the video outputs the drawing allows, none of them one that
// draws into a terminal.
QStringList videoOutputArguments(VideoDrawing drawing);

// The [Viewer] setting VideoOutput: "gl" or "x11" in any case choose; "auto" and an empty value
// leave it to the display.
struct VideoOutputSetting
{
    std::optional<VideoDrawing> drawing;
    bool known = true; // false for a value other than these, which leaves it to the display
};
VideoOutputSetting readVideoOutputSetting(const QString& value);
