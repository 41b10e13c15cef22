#include "support/FakePlayer.h"

#include "common/RudoError.h"

#include <QFile>

void FakePlayer::record(const QString& call)
{
    if (!failOn.isEmpty() && call.startsWith(failOn))
        throw RudoError(QStringLiteral("player failed"));
    calls.append(call);
    if (onCall)
        onCall(call);
}

void FakePlayer::failIfAsked(const QString& query) const
{
    if (query == failOnQuery)
        throw RudoError(QStringLiteral("player asked"));
}

void FakePlayer::play()
{
    record(QStringLiteral("play"));
    attempt_.start();
}

void FakePlayer::reportEnd()
{
    playingValue = false;
    attempt_.ended();
}

void FakePlayer::reportError()
{
    playingValue = false;
    attempt_.ended();
}

void FakePlayer::stop()
{
    record(QStringLiteral("stop"));
    playingValue = false;
    emit stopEvent();
}

void FakePlayer::shuttle(int seconds)
{
    record(QStringLiteral("shuttle(%1)").arg(seconds));
}

void FakePlayer::playFaster()
{
    record(QStringLiteral("playFaster"));
    rate *= 2;
}

void FakePlayer::playSlower()
{
    record(QStringLiteral("playSlower"));
    rate /= 2;
}

void FakePlayer::addTarget(const QString& path)
{
    record(QStringLiteral("addTarget(%1)").arg(path));
    playlist.prepend(path);
}

void FakePlayer::playlistClear()
{
    record(QStringLiteral("playlistClear"));
    playlist.clear();
}

void FakePlayer::setVolume(int volume)
{
    record(QStringLiteral("setVolume(%1)").arg(volume));
    volumeValue = volume;
}

void FakePlayer::setAutoLoop(bool loop)
{
    record(QStringLiteral("setAutoLoop(%1)")
               .arg(loop ? QStringLiteral("true") : QStringLiteral("false")));
}

bool FakePlayer::takeSnapshot(const QString& path)
{
    record(QStringLiteral("takeSnapshot(%1)").arg(path));
    if (snapshotBytes.isEmpty())
        return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(snapshotBytes) == snapshotBytes.size();
}
