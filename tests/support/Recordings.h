#pragma once

#include <QProcess>
#include <QString>

// Test recordings made by ffmpeg from its test sources, with the codecs the recorder writes.
namespace Recordings {

// Writes a finished recording of the given length; false, with ffmpeg's messages in *error,
// when ffmpeg fails.
bool makeFinished(const QString& path, int seconds, QString* error = nullptr);
// A finished recording of hours, made in seconds: a small picture at a low bitrate, written
// once for ten minutes and copied end to end; its timestamps run on through the copies.
bool makeLong(const QString& path, int seconds, QString* error = nullptr);

} // namespace Recordings

// A recording that ffmpeg writes in real time, as the recorder does while it records.
class GrowingRecording
{
public:
    // seconds of 0 records until stop().
    explicit GrowingRecording(const QString& path, int seconds = 0);
    ~GrowingRecording();
    GrowingRecording(const GrowingRecording&) = delete;
    GrowingRecording& operator=(const GrowingRecording&) = delete;

    QString path() const { return path_; }
    bool start();
    bool running() const;
    // Waits, handling events, until the file holds at least that many bytes.
    bool waitForSize(qint64 bytes, int timeoutMs);
    // Waits, handling events, until ffmpeg has finished by itself.
    bool waitForFinished(int timeoutMs);
    // Lets ffmpeg finish the file the way it does when interrupted.
    void stop();
    // A recorder that stalls: ffmpeg is held (SIGSTOP) until goOn (SIGCONT).
    void stall();
    void goOn();

private:
    QString path_;
    int seconds_;
    QProcess process_;
};
