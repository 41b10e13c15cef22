#include "playback/PositionTracker.h"

#include "common/Clock.h"
#include "common/Dialogs.h"
#include "common/FileInfo.h"
#include "common/TimeText.h"
#include "playback/ChunkSequencer.h"
#include "playback/Tick.h"
#include "playback/Transport.h"
#include "playback/ViewerContext.h"
#include "player/Player.h"

#include <algorithm>
#include <limits>

namespace {

// A position of this many seconds or less is a file that may not have started yet.
constexpr int EndOfFileAfter = 15;
// A finished recording is under way once the tick has seen this many seconds of it.
constexpr int StartedAfter = 2;
constexpr int FastForwardStep = 8;

} // namespace

void PositionTracker::SuperTimer1Timer()
{
    if (context_.player.cannotPlay()) {
        reportUnplayable();
        return;
    }
    const Recording recording = watchRecording();
    if (finishedRecordingCheck(recording) || endOfFileCheck())
        return;
    const Total total = limitAndTotal(recording);
    lastTotal_ = {context_.state.CurrentFile, total.seconds};
    countEstimate();
    readPosition();
    transport_.completeGoLive();
    showLiveLag(total, recording);
    writeStatus(context_.state.PlayPosition, total.seconds, recording);
    drawStrip(total.seconds);
}

// The limit is left as the open set it: the player may not know the length yet.
void PositionTracker::showStatus()
{
    const Recording recording = watchRecording();
    const int length = context_.player.length();
    const int total = length >= 1 ? length : recordingLength(recording);
    const int time = context_.player.time();
    writeStatus(time < 1 ? context_.state.EstimatedTime : time, total, recording);
}

// The tick stops first, so the message comes once. The seconds counted so far are no place in
// the file, which gets no resume entry; autoplay moves on as after a chunk that ended.
void PositionTracker::reportUnplayable()
{
    ViewerContext& c = context_;
    tick_.stop();
    c.state.PlayPosition = 0;
    c.setStatusText({});
    c.model.clearProgress();
    c.dialogs.showInfo(c.state.CurrentFile + QStringLiteral(" could not be played."));
    if (c.model.autoplayChunks())
        nextChunk();
}

PositionTracker::Recording PositionTracker::watchRecording()
{
    const QString& file = context_.state.CurrentFile;
    Recording recording;
    recording.stamp = systemFileStamp(file);
    recording.growing = context_.player.length() < 1;
    if (!recording.growing)
        return recording;
    recording.atLiveEdge = context_.player.waitingForData();
    recording.recorder =
        recorderState(file, recording.stamp, context_.clock.now(), recording.atLiveEdge);
    return recording;
}

// A recording still being written is over only once its recorder has stopped writing it; until
// then playback waits at the live edge, however long the recorder stalls. Once it is over the
// player is told so, and ends the file where its data ends, after what it still holds of it; from
// the next tick on, once the player is done with it, the next chunk follows, wherever in the
// chunk that is. A file the player gives up on instead is named first, as any other. True when
// the tick ends here.
bool PositionTracker::finishedRecordingCheck(const Recording& recording)
{
    ViewerContext& c = context_;
    if (!recording.growing || !recording.recorder.over || c.model.paused())
        return false;
    if (endedOpen_ != c.state.Opens) {
        endedOpen_ = c.state.Opens;
        c.player.endRecording();
        return false;
    }
    // A file the tick has not yet seen under way may not have started.
    if (c.player.playing() || c.state.PlayPosition < StartedAfter || !c.model.autoplayChunks())
        return false;
    nextChunk();
    return true;
}

// The player raises no stop event at the end of a file: a player that stopped by itself
// after the first seconds has ended it. True when the tick ends here.
bool PositionTracker::endOfFileCheck()
{
    ViewerContext& c = context_;
    if (c.player.playing() || c.model.paused() || c.state.PlayPosition <= EndOfFileAfter)
        return false;
    if (c.model.autoplayChunks()) {
        nextChunk();
        return true;
    }
    tick_.stop();
    return false;
}

// Autoplay's step on from a chunk that is done: its stop saves no resume entry for it.
void PositionTracker::nextChunk()
{
    context_.state.PlayPosition = 0;
    chunks_.NextChunk1Click();
}

PositionTracker::Total PositionTracker::limitAndTotal(const Recording& recording)
{
    PlaybackState& s = context_.state;
    s.PlayLimit = PlaybackState::NoLimit;
    const int length = context_.player.length();
    if (length >= 1) {
        s.PlayLimit = length;
        return {length, false};
    }
    const int seconds = recordingLength(recording);
    s.PlayLimit = seconds - PlaybackState::LiveMargin;
    return {seconds, s.FileCreated.isValid() && !recording.recorder.over};
}

// Whole seconds from the file's creation to now while it is being written, and to its last
// write once it is not, so that a finished recording counts its own length and not its age. A
// creation time in the future counts as now, and a file that cannot be found has no length.
int PositionTracker::recordingLength(const Recording& recording)
{
    PlaybackState& s = context_.state;
    const QDateTime now = context_.clock.now();
    s.FileCreated = FileCreationTime(s.CurrentFile, recording.stamp);
    if (!s.FileCreated.isValid())
        return 0;
    if (now < s.FileCreated)
        s.FileCreated = now;
    const QDateTime& lastWrite = recording.recorder.lastWrite;
    // A file copied with its old time keeps no last write of its own recording.
    const bool written =
        !recording.recorder.writing && lastWrite.isValid() && lastWrite >= s.FileCreated;
    const QDateTime end = written ? std::min(lastWrite, now) : now;
    return int(
        std::clamp<qint64>(s.FileCreated.msecsTo(end) / 1000, 0, std::numeric_limits<int>::max()));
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

void PositionTracker::showLiveLag(Total total, const Recording& recording)
{
    const int behind = std::max(0, total.seconds - context_.state.PlayPosition);
    context_.model.setBehindLive(total.live ? behind : ViewerModel::NotLive);
    context_.model.setWaitingForRecorder(total.live && recording.atLiveEdge);
}

void PositionTracker::writeStatus(int position, int total, const Recording& recording)
{
    const qint64 size = recording.stamp ? recording.stamp->size : -1;
    context_.setStatusText(timeOfDayText(position) + QStringLiteral(" of ") + timeOfDayText(total) +
                           QStringLiteral(" | ") + sizeText(size));
}

// With no total the strip keeps what it showed last.
void PositionTracker::drawStrip(int total)
{
    if (total > 0)
        context_.model.setStrip({context_.state.PlayPosition, total});
}
