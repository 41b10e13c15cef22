#pragma once

#include <QStringList>

// Where libvlc sends picture and sound.
enum class VlcOutputs {
    Headless, // dummy video and audio; never given a window
    Desktop,  // the default outputs, video into the player's video widget
};

// Headless on the offscreen and minimal platforms, Desktop elsewhere.
VlcOutputs vlcOutputsForPlatform();

// Whether some sound server or playback device is there for libvlc to open.
bool soundDeviceAvailable();

// The libvlc options for the outputs. Without a sound device the dummy audio output is
// chosen up front: libvlc would otherwise retry the real ones for every audio block.
QStringList vlcArguments(VlcOutputs outputs, bool soundDevice);
