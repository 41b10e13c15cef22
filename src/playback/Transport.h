#pragma once

#include "playback/ViewerModel.h"

#include <optional>

class Tick;
struct ViewerContext;

// Play, pause, stop, mute, volume, back, skip, fast forward and seeking to a place along
// the status bar's strip.
class Transport
{
public:
    Transport(ViewerContext& context, Tick& tick) : context_(context), tick_(tick) {}

    void play();
    void pause(); // toggles the player's pause; the paused flag has been set by then
    void stop();
    // The player's stop event: every stop leaves the player at normal speed, so fast forward is
    // over, however the stop came (Stop, the next chunk, a delete, an open).
    void playerStopped();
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
    // Where seekToFraction would go: nothing for a file of 15 s or less or a strip with no
    // width. In a recording still being written, the place in its age, short of the live edge.
    std::optional<int> seekTargetAt(Fraction place) const;
    // One frame forward, pausing first if the file plays.
    void stepFrame();
    // As close to the live edge as seeking may go: ten seconds short of it, by the counted fast
    // forward of a recording still being written, or ten seconds before the end of a file. A
    // file that is stopped or has ended plays again first, and goes there once the player has
    // opened it.
    void goLive();
    // The tick's part of a Go Live on a stopped file: the player has started it by then.
    void completeGoLive();

private:
    bool started() const;
    std::optional<int> recordingTargetAt(Fraction place) const;
    void goLiveNow();

    ViewerContext& context_;
    Tick& tick_;
    // The open (PlaybackState::Opens) whose file a Go Live waits to be started for; any open
    // after it, of the same file too, drops the wait.
    std::optional<int> pendingGoLive_;
};
