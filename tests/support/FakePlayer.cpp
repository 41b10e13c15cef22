/*
 * Every command goes through record, which can throw on a chosen call prefix before logging the
 * call. Playing state, rate and playlist then change as a real player's would. play, reportEnd and
 * reportError drive the PlayAttempt whose unplayable() answers cannotPlay.
 */
#include "support/FakePlayer.h"

#include "common/RudoError.h"

#include <QFile>
#include <algorithm>

namespace {

// Three speed steps either way from normal speed, as libvlc is driven: 8x at most, 1/8 at least.
constexpr double FastestRate = 8;
// 0.125, three halvings below normal speed.
constexpr double SlowestRate = 1 / FastestRate;

} // namespace

void FakePlayer::record(const QString& call)
{
    // Prefix match, thrown before logging; failOn "set" catches both setVolume and setAutoLoop,
    // and neither call appears in calls.
    if (!failOn.isEmpty() && call.startsWith(failOn))
        throw RudoError(QStringLiteral("player failed"));
    calls.append(call);
    if (onCall)
        onCall(call);
}

void FakePlayer::failIfAsked(const QString& query) const
{
    // Only an exact query name matches.
    if (query == failOnQuery)
        throw RudoError(QStringLiteral("player asked"));
}

// With nothing to play the real player does nothing.
void FakePlayer::play()
{
    record(QStringLiteral("play"));
    // The call is logged even when there is nothing to play.
    if (playlist.isEmpty())
        return;
    playingValue = true;
    stopped_ = false;
    // Every play that has something to play starts a new attempt.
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

// A stopped player can tell neither length nor time; the next start is at 0, at normal speed.
void FakePlayer::stop()
{
    record(QStringLiteral("stop"));
    playingValue = false;
    // stopped_ makes length and time read 0 until the next play clears it.
    stopped_ = true;
    timeValue = 0;
    rate = 1;
    // Emitted after the reset, so receivers see a stopped player at normal speed.
    emit stopEvent();
}

void FakePlayer::shuttle(int seconds)
{
    record(QStringLiteral("shuttle(%1)").arg(seconds));
}

void FakePlayer::playFaster()
{
    record(QStringLiteral("playFaster"));
    // Doubles up to the cap: 1, 2, 4, 8, 8.
    rate = std::min(rate * 2, FastestRate);
}

void FakePlayer::playSlower()
{
    record(QStringLiteral("playSlower"));
    // Halves down to the floor: 1, 0.5, 0.25, 0.125, 0.125.
    rate = std::max(rate / 2, SlowestRate);
}

void FakePlayer::addTarget(const QString& path)
{
    record(QStringLiteral("addTarget(%1)").arg(path));
    // Prepended, so the last path added comes first in the playlist.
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
    // Empty snapshotBytes make the snapshot fail without writing a file.
    if (snapshotBytes.isEmpty())
        return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(snapshotBytes) == snapshotBytes.size();
}
