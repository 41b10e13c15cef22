#pragma once

#include "playback/ViewerModel.h"

struct ViewerContext;

// Play, pause, stop, mute, volume, back, skip, fast forward and seeking to a place along
// the status bar's strip.
class Transport
{
public:
    explicit Transport(ViewerContext& context) : context_(context) {}

    void play();
    void pause(); // toggles the player's pause; the paused flag has been set by then
    void stop();
    // Applies the muted flag as it stands: the toggle flips before this runs.
    void applyMute();
    void toggleMute();
    // A new volume, brought into 0..100; it makes the sound audible again.
    void setVolume(int volume);
    // The mouse wheel over the volume bar: the volume moves by delta.
    void stepVolume(int delta);
    void back();
    void skip();
    // Applies the fast-forward flag as it stands: 8x while it is set.
    void applyFastForward();
    void toggleFastForward();
    // Fast forward counted from where the tick's estimate stands, ended by the tick at target.
    void fastForwardTo(int target);
    void seekToFraction(Fraction place);

private:
    ViewerContext& context_;
};
