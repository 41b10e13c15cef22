/*
 * Each setter stores its value through assign and emits its change signal only when the value
 * differs, so setting the value already held is silent. clearProgress resets the progress state
 * through those same setters. setCaption tracks the caption text and the file it names together,
 * and signals when either one changes.
 */
#include "playback/ViewerModel.h"

namespace {

// Stores the value and reports whether it was new.
template <typename T> bool assign(T& member, const T& value)
{
    if (member == value)
        return false;
    member = value;
    return true;
}

} // namespace

void ViewerModel::setPaused(bool paused)
{
    if (assign(paused_, paused))
        emit pausedChanged(paused_);
}

void ViewerModel::setFastForward(bool fastForward)
{
    if (assign(fastForward_, fastForward))
        emit fastForwardChanged(fastForward_);
}

void ViewerModel::setMuted(bool muted)
{
    if (assign(muted_, muted))
        emit mutedChanged(muted_);
}

void ViewerModel::setVolume(int volume)
{
    if (assign(volume_, volume))
        emit volumeChanged(volume_);
}

void ViewerModel::setAutoplayChunks(bool autoplay)
{
    if (assign(autoplayChunks_, autoplay))
        emit autoplayChunksChanged(autoplayChunks_);
}

void ViewerModel::setStatusText(const QString& text)
{
    if (assign(statusText_, text))
        emit statusTextChanged(statusText_);
}

void ViewerModel::setStrip(Fraction strip)
{
    if (assign(strip_, strip))
        emit stripChanged(strip_);
}

void ViewerModel::setBehindLive(int seconds)
{
    if (assign(behindLive_, seconds))
        emit behindLiveChanged(behindLive_);
}

void ViewerModel::setWaitingForRecorder(bool waiting)
{
    if (assign(waitingForRecorder_, waiting))
        emit waitingForRecorderChanged(waitingForRecorder_);
}

void ViewerModel::clearProgress()
{
    // Each reset goes through its setter, so only the parts that still showed progress send a
    // signal.
    clearStrip();
    // NotLive, -1, is also the starting value, so a model that never went live stays silent here.
    setBehindLive(NotLive);
    setWaitingForRecorder(false);
}

// Another file of the same name changes the file the caption names, not its text.
void ViewerModel::setCaption(const QString& caption, const QString& file)
{
    // Assigned on a line of its own, outside the ||, so the new file is stored even when the
    // caption text changes too; inside the ||, short-circuiting would skip it.
    const bool fileChanged = assign(captionFile_, file);
    if (assign(caption_, caption) || fileChanged)
        emit captionChanged(caption_);
}
