#include "playback/Transport.h"

#include "playback/Tick.h"
#include "playback/ViewerContext.h"
#include "player/Player.h"

#include <algorithm>

namespace {

constexpr int SpeedSteps = 3; // from 1x to 8x

} // namespace

// Play during fast forward only returns to normal speed, unless nothing plays: then it starts
// the player as well, or the button would count on over a stopped picture.
void Transport::play()
{
    ViewerModel& m = context_.model;
    const bool fastForward = m.fastForward();
    if (fastForward) {
        m.setFastForward(false);
        applyFastForward();
    }
    if (!fastForward || !started())
        context_.player.play();
    m.setPaused(false);
    tick_.start();
}

// Playing or paused: a file the player has open and under way.
bool Transport::started() const
{
    return context_.player.playing() || context_.model.paused();
}

void Transport::pause()
{
    context_.player.pause();
}

void Transport::stop()
{
    pendingGoLive_.reset();
    context_.player.stop();
    context_.state.EstimatedTime = 0;
    tick_.stop();
    context_.model.setPaused(false);
}

void Transport::playerStopped()
{
    context_.model.setFastForward(false);
}

void Transport::applyMute()
{
    const ViewerModel& m = context_.model;
    context_.player.setVolume(m.muted() ? 0 : m.volume());
}

void Transport::toggleMute()
{
    context_.model.setMuted(!context_.model.muted());
    applyMute();
}

// The muted flag is not consulted: a new volume makes the sound audible again.
void Transport::setVolume(int volume)
{
    volume = std::clamp(volume, ViewerModel::MinVolume, ViewerModel::MaxVolume);
    context_.player.setVolume(volume);
    context_.model.setVolume(volume);
}

void Transport::stepVolume(int delta)
{
    setVolume(context_.model.volume() + delta);
}

void Transport::back()
{
    context_.player.shuttle(-10);
}

void Transport::skip()
{
    PlaybackState& s = context_.state;
    if (context_.model.fastForward() || s.PlayPosition > s.PlayLimit)
        return;
    if (context_.player.length() != 0) {
        context_.player.shuttle(30);
        return;
    }
    fastForwardTo(s.EstimatedTime + 30);
}

void Transport::fastForwardTo(int target)
{
    context_.state.FastForwardTarget = target;
    context_.model.setFastForward(true);
    applyFastForward();
}

void Transport::applyFastForward()
{
    ViewerModel& m = context_.model;
    const PlaybackState& s = context_.state;
    if (m.fastForward()) {
        if (s.PlayPosition >= s.PlayLimit) {
            m.setFastForward(false);
            return;
        }
        for (int step = 0; step < SpeedSteps; ++step)
            context_.player.playFaster();
    } else {
        for (int step = 0; step < SpeedSteps; ++step)
            context_.player.playSlower();
    }
}

void Transport::toggleFastForward()
{
    context_.model.setFastForward(!context_.model.fastForward());
    applyFastForward();
}

void Transport::seekToFraction(Fraction place)
{
    if (const std::optional<int> target = seekTargetAt(place))
        context_.player.shuttle(*target - context_.player.time());
}

// A place beyond the end lands ten seconds before it.
std::optional<int> Transport::seekTargetAt(Fraction place) const
{
    const int length = context_.player.length();
    if (length == 0)
        return recordingTargetAt(place);
    if (length <= 15 || place.whole <= 0)
        return std::nullopt;
    int target = int(place.of(length));
    if (target > length)
        target = length - 10;
    if (target < 0)
        target = 0;
    return target;
}

// In a recording still being written the strip spans the tick's total, its age; a place lands
// no nearer the live edge than seeking may go.
std::optional<int> Transport::recordingTargetAt(Fraction place) const
{
    const int limit = context_.state.PlayLimit;
    const int total = limit + PlaybackState::LiveMargin;
    if (limit >= PlaybackState::NoLimit || total <= 15 || place.whole <= 0)
        return std::nullopt;
    return std::clamp(int(place.of(total)), 0, std::max(0, limit));
}

// A pause as the Pause button makes it: the flag first, then the player.
void Transport::stepFrame()
{
    Player& player = context_.player;
    if (player.playing() && !context_.model.paused()) {
        context_.model.setPaused(true);
        pause();
    }
    if (context_.model.paused())
        player.nextFrame();
}

void Transport::goLive()
{
    if (started()) {
        goLiveNow();
        return;
    }
    // The player starts the file again from its beginning.
    context_.state.EstimatedTime = 0;
    pendingGoLive_ = context_.state.Opens;
    play();
}

void Transport::completeGoLive()
{
    if (!pendingGoLive_ || !context_.player.playing())
        return;
    const bool sameOpen = *pendingGoLive_ == context_.state.Opens;
    pendingGoLive_.reset();
    if (sameOpen)
        goLiveNow();
}

// Fast forward with no target runs until the tick finds the estimate at the limit, which
// moves on with the recording.
void Transport::goLiveNow()
{
    Player& player = context_.player;
    const int length = player.length();
    if (length > 0) {
        player.shuttle(std::max(0, length - PlaybackState::LiveMargin) - player.time());
        return;
    }
    if (context_.model.fastForward())
        context_.state.FastForwardTarget = 0;
    else
        fastForwardTo(0);
}
