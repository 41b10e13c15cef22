#pragma once

#include <QObject>
#include <QString>

// The media player as the viewer uses it. Times are whole seconds and never negative;
// a failing operation throws RudoError.
class Player : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~Player() override = default;

    virtual void play() = 0;
    virtual void pause() = 0; // toggles pause
    // Stops and raises stopEvent before returning, on the calling (main) thread, even when it
    // then throws.
    virtual void stop() = 0;
    virtual void shuttle(int seconds) = 0; // relative seek
    virtual void playFaster() = 0;         // one speed step up (x2)
    virtual void playSlower() = 0;         // one speed step down (/2)
    virtual void addTarget(const QString& path) = 0;
    virtual void playlistClear() = 0;
    virtual void playlistNext() = 0;
    // Shows the next frame of a paused file, which stays paused.
    virtual void nextFrame() = 0;
    // Saves the picture on screen, at the video's own size, as a PNG at path; false when there
    // is no picture to save.
    virtual bool takeSnapshot(const QString& path) = 0;

    virtual bool playing() const = 0;
    virtual int length() const = 0; // 0 while the player cannot tell
    virtual int time() const = 0;   // 0 while the player cannot tell
    virtual void setVolume(int volume) = 0;
    virtual void setAutoLoop(bool loop) = 0;
    // True once the player has given up on the current file before any of it played: it
    // reported an error, or the file ended at once. Kept through stop, cleared by the next start.
    virtual bool cannotPlay() const = 0;
    // True while playback of a file still being written has caught up with its writer and
    // waits, its picture held, for more to come; it goes on by itself when data comes.
    virtual bool waitingForData() const { return false; }
    // The file being played will not grow any more: it ends where its data ends.
    virtual void endRecording() {}

    // The native window the picture goes into (an X11 window id); a player without a display
    // ignores it. The window must stay alive while a file plays, and its owner must not paint
    // over the pictures.
    virtual void setVideoWindow(quintptr window) { Q_UNUSED(window) }

signals:
    // The stop event: raised after every stop command, never when a file plays to its end.
    void stopEvent();
    // A stopped file's picture has left the video area for good, some time after its stop.
    void pictureReleased();
};
