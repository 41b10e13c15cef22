#pragma once

#include "player/PlayAttempt.h"
#include "player/Player.h"

#include <QStringList>
#include <functional>

// A player that records every call and plays whatever the test scripts.
class FakePlayer final : public Player
{
    Q_OBJECT
public:
    void play() override;
    void pause() override { record(QStringLiteral("pause")); }
    void stop() override;
    void shuttle(int seconds) override;
    void playFaster() override;
    void playSlower() override;
    void addTarget(const QString& path) override;
    void playlistClear() override;
    void playlistNext() override { record(QStringLiteral("playlistNext")); }
    void nextFrame() override { record(QStringLiteral("nextFrame")); }
    // Records "takeSnapshot(<path>)" and writes snapshotBytes there, unless they are empty.
    bool takeSnapshot(const QString& path) override;

    bool playing() const override { return asked(QStringLiteral("playing"), playingValue); }
    int length() const override
    {
        return asked(QStringLiteral("length"), stopped_ ? 0 : lengthValue);
    }
    int time() const override { return asked(QStringLiteral("time"), stopped_ ? 0 : timeValue); }
    void setVolume(int volume) override;
    void setAutoLoop(bool loop) override;
    bool cannotPlay() const override
    {
        return asked(QStringLiteral("cannotPlay"), attempt_.unplayable());
    }
    bool waitingForData() const override { return waitingValue; }
    // Kept out of calls: the tick says it on every tick of a finished recording.
    void endRecording() override { recordingEnded = true; }

    // What the real player reports by itself while a file plays: its time has moved past 0,
    // it reached the end, or it failed. The last two leave it not playing.
    void reportProgress() { attempt_.progressed(); }
    void reportEnd();
    void reportError();

    // Calls since the last clear, e.g. "shuttle(30)", "addTarget(/a.asf)".
    QStringList calls;
    // A call whose name starts with this throws RudoError("player failed").
    QString failOn;
    // A query (playing, length, time) of this name throws RudoError("player asked").
    QString failOnQuery;
    // Runs after each recorded call, with the call's text.
    std::function<void(const QString&)> onCall;

    // What the queries answer, as the test scripts them. As with the real player, a play of
    // something in the playlist sets playing; after a stop, playing is false, and length and
    // time read 0 until the next play, which starts at time 0.
    bool playingValue = false;
    int lengthValue = 0;
    int timeValue = 0;
    bool waitingValue = false;
    bool recordingEnded = false;
    int volumeValue = -1;
    double rate = 1; // 1/8 to 8, back to 1 at a stop
    QByteArray snapshotBytes = "png";
    QStringList playlist;

private:
    void record(const QString& call);
    template <typename T> T asked(const QString& query, T value) const
    {
        failIfAsked(query);
        return value;
    }
    void failIfAsked(const QString& query) const;

    PlayAttempt attempt_;
    bool stopped_ = false;
};
