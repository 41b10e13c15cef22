#include "playback/PositionTracker.h"

#include "common/Clock.h"
#include "common/Dialogs.h"
#include "common/FileInfo.h"
#include "common/TimeText.h"
#include "playback/ChunkSequencer.h"
#include "playback/Transport.h"
#include "playback/ViewerContext.h"
#include "player/Player.h"

#include <algorithm>
#include <limits>

namespace {

// A position of this many seconds or less is a file that may not have started yet.
constexpr int EndOfFileAfter = 15;
constexpr int FastForwardStep = 8;

} // namespace

void PositionTracker::SuperTimer1Timer()
{
    if (context_.player.cannotPlay()) {
        reportUnplayable();
        return;
    }
    if (endOfFileCheck())
        return;
    const Total total = limitAndTotal();
    lastTotal_ = {context_.state.CurrentFile, total.seconds};
    countEstimate();
    readPosition();
    showLiveLag(total);
    writeStatus(total.seconds);
    drawStrip(total.seconds);
}

// The tick stops first, so the message comes once. The seconds counted so far are no place in
// the file, which gets no resume entry; autoplay moves on as after a chunk that ended.
void PositionTracker::reportUnplayable()
{
    ViewerContext& c = context_;
    c.SuperTimer1.setEnabled(false);
    c.state.PlayPosition = 0;
    c.setStatusText({});
    c.model.clearStrip();
    c.model.setBehindLive(ViewerModel::NotLive);
    c.dialogs.showInfo(c.state.CurrentFile + QStringLiteral(" could not be played."));
    if (c.model.autoplayChunks())
        chunks_.NextChunk1Click();
}

// The player raises no stop event at the end of a file: a player that stopped by itself
// after the first seconds has ended it. True when the tick ends here.
bool PositionTracker::endOfFileCheck()
{
    ViewerContext& c = context_;
    if (c.player.playing() || c.model.paused() || c.state.PlayPosition <= EndOfFileAfter)
        return false;
    if (c.model.autoplayChunks()) {
        // The finished chunk gets no resume entry.
        c.state.PlayPosition = 0;
        chunks_.NextChunk1Click();
        return true;
    }
    c.SuperTimer1.setEnabled(false);
    return false;
}

PositionTracker::Total PositionTracker::limitAndTotal()
{
    PlaybackState& s = context_.state;
    s.PlayLimit = PlaybackState::NoLimit;
    const int length = context_.player.length();
    if (length >= 1) {
        s.PlayLimit = length;
        return {length, false};
    }
    const int age = recordingAge();
    s.PlayLimit = age - PlaybackState::LiveMargin;
    return {age, s.FileCreated.isValid()};
}

// Whole seconds since the file was created; a creation time in the future counts as now,
// and a file that cannot be found has no age.
int PositionTracker::recordingAge()
{
    PlaybackState& s = context_.state;
    const QDateTime now = context_.clock.now();
    s.FileCreated = FileCreationTime(s.CurrentFile);
    if (!s.FileCreated.isValid())
        return 0;
    if (now < s.FileCreated)
        s.FileCreated = now;
    return int(
        std::min<qint64>(s.FileCreated.msecsTo(now) / 1000, std::numeric_limits<int>::max()));
}

void PositionTracker::countEstimate()
{
    ViewerModel& m = context_.model;
    PlaybackState& s = context_.state;
    if (m.paused())
        return;
    if (!m.fastForward()) {
        ++s.EstimatedTime;
        return;
    }
    s.EstimatedTime += FastForwardStep;
    const bool atTarget = s.FastForwardTarget > 0 && s.EstimatedTime >= s.FastForwardTarget;
    if (atTarget || s.EstimatedTime >= s.PlayLimit) {
        s.FastForwardTarget = 0;
        m.setFastForward(false);
        transport_.applyFastForward();
    }
}

void PositionTracker::readPosition()
{
    PlaybackState& s = context_.state;
    const int time = context_.player.time();
    s.PlayPosition = time < 1 ? s.EstimatedTime : time;
}

void PositionTracker::showLiveLag(Total total)
{
    const int behind = std::max(0, total.seconds - context_.state.PlayPosition);
    context_.model.setBehindLive(total.live ? behind : ViewerModel::NotLive);
}

void PositionTracker::writeStatus(int total)
{
    const PlaybackState& s = context_.state;
    context_.setStatusText(timeOfDayText(s.PlayPosition) + QStringLiteral(" of ") +
                           timeOfDayText(total) + QStringLiteral(" | ") +
                           FileSizeText(s.CurrentFile));
}

// With no total the strip keeps what it showed last.
void PositionTracker::drawStrip(int total)
{
    if (total > 0)
        context_.model.setStrip({context_.state.PlayPosition, total});
}
