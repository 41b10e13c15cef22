#include "app/MprisProperties.h"

#include "common/Paths.h"
#include "playback/PositionTracker.h"
#include "playback/ViewerContext.h"
#include "player/Player.h"

#include <QCryptographicHash>
#include <QDBusObjectPath>
#include <QUrl>
#include <cstdlib>

namespace {

// The status bar's rule: a file of 15 seconds or less has nothing to seek to.
constexpr int ShortestSeekable = 15;
// Positions are whole seconds and ticks come about a second apart, each a little late or
// early: a second either way is the count's own rounding, not a jump.
constexpr qint64 JumpToleranceMs = 2500;

} // namespace

QString mprisPlaybackStatus(bool paused, bool playing, bool fileShown)
{
    if (paused && fileShown)
        return QStringLiteral("Paused");
    return playing ? QStringLiteral("Playing") : QStringLiteral("Stopped");
}

QString mprisTrackId(const QString& file)
{
    if (file.isEmpty())
        return QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack");
    // A path may hold any character; an object path may not.
    const QByteArray digest = QCryptographicHash::hash(file.toUtf8(), QCryptographicHash::Md5);
    return QStringLiteral("/org/mpris/MediaPlayer2/rudo/track/") +
           QString::fromLatin1(digest.toHex());
}

QVariantMap mprisMetadata(const QString& file, const CountedTotal& total)
{
    QVariantMap metadata{{QStringLiteral("mpris:trackid"),
                          QVariant::fromValue(QDBusObjectPath(mprisTrackId(file)))}};
    if (file.isEmpty())
        return metadata;
    metadata.insert(QStringLiteral("xesam:url"),
                    QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded));
    metadata.insert(QStringLiteral("xesam:title"), fileNamePart(file));
    if (total.file == file && total.seconds > 0)
        metadata.insert(QStringLiteral("mpris:length"),
                        qlonglong(total.seconds) * MicrosecondsPerSecond);
    return metadata;
}

QVariantMap mprisPlayerProperties(const ViewerContext& context, const CountedTotal& total)
{
    const QString file = context.model.captionFile();
    const bool hasFile = !file.isEmpty();
    const bool playing = context.player.playing();
    return {
        {QStringLiteral("PlaybackStatus"),
         mprisPlaybackStatus(context.model.paused(), playing, hasFile)},
        {QStringLiteral("Metadata"), mprisMetadata(file, total)},
        {QStringLiteral("Volume"), context.model.volume() / double(ViewerModel::MaxVolume)},
        {QStringLiteral("CanPlay"), hasFile},
        // The Play button still plays the last chunk under an empty caption: what plays can
        // be paused.
        {QStringLiteral("CanPause"), hasFile || playing},
        {QStringLiteral("CanGoNext"), hasFile},
        {QStringLiteral("CanSeek"), context.player.length() > ShortestSeekable},
    };
}

bool mprisPositionJumped(const MprisPositionSample& before, const MprisPositionSample& after)
{
    if (before.file != after.file || after.file.isEmpty())
        return false;
    const qint64 carriedMs = before.moving ? before.at.msecsTo(after.at) : 0;
    const qint64 expectedMs = qint64(before.seconds) * 1000 + carriedMs;
    return std::abs(qint64(after.seconds) * 1000 - expectedMs) > JumpToleranceMs;
}
