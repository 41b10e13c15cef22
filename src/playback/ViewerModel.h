#pragma once

#include "common/Fraction.h"

#include <QObject>
#include <QString>

// What the window shows of playback, and what its toggles hold: the features read and change
// it, and the window binds its controls to it both ways. A setter given the value already
// held changes nothing and signals nothing, so a control and the model never echo each other.
class ViewerModel : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    bool paused() const { return paused_; }
    bool fastForward() const { return fastForward_; }
    bool muted() const { return muted_; }
    int volume() const { return volume_; }
    bool autoplayChunks() const { return autoplayChunks_; }
    QString statusText() const { return statusText_; }
    // How much of the strip along the status bar is red: none when the part is 0.
    Fraction strip() const { return strip_; }
    QString caption() const { return caption_; }
    // The file the caption names; empty while it names none.
    QString captionFile() const { return captionFile_; }
    // How many seconds playback is behind the live edge of a recording still being written;
    // NotLive for a finished file or none.
    int behindLive() const { return behindLive_; }
    // Playback has caught up with a recorder that has stalled, and waits for it.
    bool waitingForRecorder() const { return waitingForRecorder_; }

    void setPaused(bool paused);
    void setFastForward(bool fastForward);
    void setMuted(bool muted);
    void setVolume(int volume);
    void setAutoplayChunks(bool autoplay);
    void setStatusText(const QString& text);
    void setStrip(Fraction strip);
    void clearStrip() { setStrip({}); }
    void setCaption(const QString& caption, const QString& file = QString());
    void setBehindLive(int seconds);
    void setWaitingForRecorder(bool waiting);
    // Nothing follows a file any more: no strip, no live indicator.
    void clearProgress();
    // A short message beside the status text, shown for a few seconds; it is no state.
    void showNotice(const QString& text) { emit noticeShown(text); }

    // The volume range of the volume bar.
    static constexpr int MinVolume = 0;
    static constexpr int MaxVolume = 100;
    static constexpr int DefaultVolume = 25;
    static constexpr int NotLive = -1;

signals:
    void pausedChanged(bool paused);
    void fastForwardChanged(bool fastForward);
    void mutedChanged(bool muted);
    void volumeChanged(int volume);
    void autoplayChunksChanged(bool autoplay);
    void statusTextChanged(const QString& text);
    void stripChanged(Fraction strip);
    void captionChanged(const QString& caption);
    void behindLiveChanged(int seconds);
    void waitingForRecorderChanged(bool waiting);
    void noticeShown(const QString& text);

private:
    bool paused_ = false;
    bool fastForward_ = false;
    bool muted_ = false;
    int volume_ = DefaultVolume;
    bool autoplayChunks_ = false;
    QString statusText_;
    Fraction strip_;
    QString caption_ = QStringLiteral("RUDO");
    QString captionFile_;
    int behindLive_ = NotLive;
    bool waitingForRecorder_ = false;
};
